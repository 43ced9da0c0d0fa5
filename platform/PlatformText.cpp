/*
 * Builds the words that describe the system the program runs on, and the hint on access to the
 * pedal. On Linux the os-release text and the machine name are read first and then handed to
 * linuxNote, which touches no file itself and so gives the same note for the same input on every
 * system.
 */
#include "platform/PlatformText.h"

#include <fstream>
#include <sstream>

#if !defined(_WIN32)
#include <sys/utsname.h>
#endif

namespace calyra::platform {

namespace {

constexpr const char* prettyNameKey = "PRETTY_NAME=";

// Takes off one outer pair of equal quotes. A lone quote mark or an unmatched pair stays as it is,
// which is why the size must be at least 2.
std::string unquoted(std::string value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string prettyName(const std::string& osReleaseText)
{
    std::istringstream lines(osReleaseText);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(prettyNameKey, 0) == 0) {
            // Cuts the 12 characters of the key, so PRETTY_NAME="Linux" gives Linux. An empty name
            // does not end the search.
            const std::string name = unquoted(line.substr(std::string(prettyNameKey).size()));
            if (!name.empty())
                return name;
        }
    return "Linux";
}

#if !defined(_WIN32)
// A file that cannot be opened gives an empty text, which the caller takes as the sign to try the
// next one.
std::string fileText(const char* path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string machineName()
{
    utsname names {};
    return uname(&names) == 0 ? std::string(names.machine) : std::string();
}
#endif

} // namespace

// An empty text and "x86_64" give "Running on: Linux, x86_64."; without a machine the comma goes
// too.
std::string linuxNote(const std::string& osReleaseText, const std::string& machine)
{
    return "Running on: " + prettyName(osReleaseText) + (machine.empty() ? "" : ", " + machine) + ".";
}

PlatformText runningPlatformText()
{
#if defined(_WIN32)
    return { "Windows",
        "Supported Windows version:  XP, Vista, 7, 8.x, 10, and 11.\nCompatibility with older or newer versions\n"
        "has not been verified." };
#else
    // The system's own file first, the one it falls back on after.
    std::string osRelease = fileText("/etc/os-release");
    if (osRelease.empty())
        osRelease = fileText("/usr/lib/os-release");
    return { "Linux", linuxNote(osRelease, machineName()) };
#endif
}

std::string pedalAccessHint()
{
#if defined(__linux__)
    return "> On Linux a user who is not root may open the pedal only with the udev rule 60-velmora-pedal.rules: "
           "install Calyra's package, or run 'sudo cp packaging/udev/60-velmora-pedal.rules /etc/udev/rules.d/ "
           "&& sudo udevadm control --reload-rules && sudo udevadm trigger', then unplug and replug the pedal.";
#else
    return {};
#endif
}

} // namespace calyra::platform
