/*
 * Decides whether the running Windows is new enough for the program to start. startupRefusal takes
 * a version such as runningWindowsVersion gives, compares it with the oldest supported one and
 * returns a message or nothing. No state is kept, so the decision can be tried with any version.
 */
#include "platform/WindowsVersion.h"

#include <tuple>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace calyra::platform {

WindowsVersion oldestSupportedWindows()
{
    return { 6, 1, 0 };
}

std::string oldestSupportedWindowsName()
{
    return "Windows 7";
}

bool isAtLeast(const WindowsVersion& running, const WindowsVersion& oldest)
{
    return std::tie(running.major, running.minor, running.servicePackMajor)
        >= std::tie(oldest.major, oldest.minor, oldest.servicePackMajor);
}

std::optional<WindowsVersion> runningWindowsVersion()
{
#if defined(_WIN32)
    // RtlGetVersion answers truthfully; GetVersionEx reports Windows 8 to a
    // program without a compatibility manifest, whatever runs underneath.
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    // ntdll.dll is mapped into every Windows process, so its handle is only looked up and must not
    // be freed.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr)
        return std::nullopt;
    const auto rtlGetVersion
        = reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (rtlGetVersion == nullptr)
        return std::nullopt;
    OSVERSIONINFOEXW info {};
    // The size tells the call which structure it was given, so it must be set first.
    info.dwOSVersionInfoSize = sizeof(info);
    if (rtlGetVersion(&info) != 0)
        return std::nullopt;
    return WindowsVersion { static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion),
        static_cast<int>(info.wServicePackMajor) };
#else
    return std::nullopt;
#endif
}

std::optional<std::string> startupRefusal(const std::optional<WindowsVersion>& running)
{
    // An unknown version does not stop the program: only a version known to be too old does.
    if (!running || isAtLeast(*running, oldestSupportedWindows()))
        return std::nullopt;
    return "This software requires " + oldestSupportedWindowsName() + " or later. Software launch will now abort.";
}

} // namespace calyra::platform
