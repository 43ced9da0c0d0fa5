#pragma once

#include <optional>
#include <string>

namespace calyra::platform {

// A Windows release as the system reports it: major and minor version and
// the service pack (XP is 5.1, Vista 6.0, 7 is 6.1, 8 is 6.2, 8.1 is 6.3,
// 10 and 11 are 10.0).
struct WindowsVersion {
    int major = 0;
    int minor = 0;
    int servicePackMajor = 0;
};

// The oldest Windows this build runs on, and its name as the user knows it:
// the window library (JUCE 7) needs Windows 7.
WindowsVersion oldestSupportedWindows();
std::string oldestSupportedWindowsName();

// Newer releases count as newer whatever their minor number or service pack:
// 10.0 is after 6.1, and 6.2 without a service pack is after 6.1 with one.
bool isAtLeast(const WindowsVersion& running, const WindowsVersion& oldest);

// The Windows this program runs on, as the kernel reports it (not the
// compatibility answer older calls give); empty on other systems.
std::optional<WindowsVersion> runningWindowsVersion();

// What the user is told before the program gives up on too old a Windows;
// empty when the running system is new enough or is not Windows.
std::optional<std::string> startupRefusal(const std::optional<WindowsVersion>& running);

} // namespace calyra::platform
