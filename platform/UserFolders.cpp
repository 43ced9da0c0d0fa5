#include "platform/UserFolders.h"

#include "platform/FileAccess.h"
#include "platform/UserHome.h"

#include <filesystem>
#include <system_error>

namespace calyra {

namespace {

bool isDirectory(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

UserFolders::Environment UserFolders::Environment::current()
{
    return { platform::environmentValue("HOMEDRIVE"), platform::environmentValue("USERPROFILE"), platform::homeFolder() };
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

std::string UserFolders::dataFolder() const
{
    return applicationFolder() + "data/";
}

std::string UserFolders::automaticBackupFolder() const
{
    return presetFolder() + "automatic/";
}

std::vector<std::string> UserFolders::createPresetFolders() const
{
    std::vector<std::string> chain { companyFolder(), applicationFolder(), presetFolder() };
    std::size_t firstMissing = 0;
    while (firstMissing < chain.size() && isDirectory(chain[firstMissing]))
        ++firstMissing;
    chain.erase(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(firstMissing));
    for (const std::string& folder : chain)
        platform::createFolder(folder);
    return chain;
}

} // namespace calyra
