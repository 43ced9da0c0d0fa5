/*
 * Reads environment variables and derives the user's home folder from them, falling through to the
 * next source whenever one is unset or empty.
 */
#include "platform/UserHome.h"

#include <cstdlib>

#if !defined(_WIN32)
#include <pwd.h>
#include <unistd.h>
#endif

namespace calyra::platform {

std::optional<std::string> environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr)
        return std::nullopt;
    // Copied at once, since a later change to the environment may invalidate the pointer getenv
    // returned.
    return std::string(value);
}

std::string homeFolder()
{
#if defined(_WIN32)
    if (const auto profile = environmentValue("USERPROFILE"); profile && !profile->empty())
        return *profile;
    // HOMEPATH carries no drive, so "C:" and "\Users\ann" are joined to "C:\Users\ann".
    const auto drive = environmentValue("HOMEDRIVE");
    const auto path = environmentValue("HOMEPATH");
    if (drive && path && !path->empty())
        return *drive + *path;
#else
    if (const auto home = environmentValue("HOME"); home && !home->empty())
        return *home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
#endif
    return ".";
}

} // namespace calyra::platform
