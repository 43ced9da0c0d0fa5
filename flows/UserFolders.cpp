/*
 * Builds the paths of the user's folders from three environment values, captured once in
 * Environment and passed to the constructor. HOMEDRIVE decides the root of the application's
 * folders and USERPROFILE the place of Downloads; each falls back to the home directory on its
 * own. Only createPresetFolders touches the disk.
 */
#include "flows/UserFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calyra {

namespace {

std::optional<std::string> environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

std::string homeDirectory()
{
    // An empty HOME counts as unset; the password database is asked next, and the current
    // directory is the last resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return ".";
}

bool isDirectory(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

constexpr mode_t folderPermissions = 0755;

} // namespace

UserFolders::Environment UserFolders::Environment::current()
{
    return { environmentValue("HOMEDRIVE"), environmentValue("USERPROFILE"), homeDirectory() };
}

UserFolders::UserFolders(Environment environment)
    : root(environment.homeDrive.value_or(environment.home))
    , downloads(environment.userProfile.value_or(environment.home) + "/Downloads")
{
}

std::string UserFolders::companyFolder() const
{
    return root + "/Orbelworks/";
}

std::string UserFolders::applicationFolder() const
{
    return companyFolder() + "/Calyra/";
}

std::string UserFolders::presetFolder() const
{
    return companyFolder() + "/Calyra/presets/";
}

std::string UserFolders::localPresetListFile() const
{
    return root + "/Orbelworks/Quarto/presets/presets.lst";
}

std::string UserFolders::downloadsFolder() const
{
    return downloads;
}

std::vector<std::string> UserFolders::createPresetFolders() const
{
    // Ordered from parent to child, because mkdir makes a single level. If only the company folder
    // exists, the chain shrinks to the other two, which are made in turn and returned.
    std::vector<std::string> chain { companyFolder(), applicationFolder(), presetFolder() };
    std::size_t firstMissing = 0;
    while (firstMissing < chain.size() && isDirectory(chain[firstMissing]))
        ++firstMissing;
    chain.erase(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(firstMissing));
    for (const std::string& folder : chain)
        mkdir(folder.c_str(), folderPermissions);
    return chain;
}

} // namespace calyra
