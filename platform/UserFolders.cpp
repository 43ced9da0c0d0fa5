/*
 * Works out where the program keeps its presets, data and backups, and creates the preset folders
 * that are missing. The environment is read once, in Environment::current(), and the constructor
 * turns it into a root folder; the other paths are put together from that root by one of two
 * layouts. Folder names end in a slash so that a file name can be added directly, except
 * downloadsFolder().
 */
#include "platform/UserFolders.h"

#include "platform/FileAccess.h"
#include "platform/UserHome.h"

#include <filesystem>
#include <system_error>

namespace calyra {

namespace {

// A path that cannot be examined counts as no directory.
bool isDirectory(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// XDG_DATA_HOME counts only as an absolute path; unset, empty or relative,
// the data home is ~/.local/share.
std::string dataHome(const UserFolders::Environment& environment)
{
    std::string folder = environment.home + "/.local/share";
    if (const auto& given = environment.xdgDataHome; given && std::filesystem::path(*given).is_absolute())
        folder = *given;
    // "/data//" becomes "/data", while "/" alone stays. With a slash left at the end, folderChain
    // would list the same folder twice, as parent_path() first takes off only the slash.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

UserFolders::Environment UserFolders::Environment::current()
{
#if defined(_WIN32)
    constexpr Layout thisSystem = Layout::companyChain;
#else
    constexpr Layout thisSystem = Layout::xdgBaseDirectories;
#endif
    return { platform::environmentValue("HOMEDRIVE"), platform::environmentValue("USERPROFILE"), platform::homeFolder(),
        platform::environmentValue("XDG_DATA_HOME"), thisSystem };
}

// The value for root reads the member layout, so the class must declare layout before root.
UserFolders::UserFolders(Environment environment)
    : layout(environment.layout)
    , home(environment.home)
    , root(layout == Layout::companyChain ? environment.homeDrive.value_or(environment.home) : dataHome(environment))
    , downloads(environment.userProfile.value_or(environment.home) + "/Downloads")
{
}

std::string UserFolders::companyFolder() const
{
    return layout == Layout::companyChain ? root + "/Orbelworks/" : root + "/";
}

// With the root "C:" the company layout gives "C:/Orbelworks//Calyra/", where the doubled slash
// counts as one.
std::string UserFolders::applicationFolder() const
{
    return layout == Layout::companyChain ? companyFolder() + "/Calyra/" : root + "/calyra/";
}

std::string UserFolders::presetFolder() const
{
    return layout == Layout::companyChain ? companyFolder() + "/Calyra/presets/" : applicationFolder() + "presets/";
}

std::string UserFolders::localPresetListFile() const
{
    if (layout == Layout::companyChain)
        return root + "/Orbelworks/Quarto/presets/presets.lst";
    // A list found under the home folder goes before the program's own. The file is looked for at
    // each call, so the answer changes once it appears.
    const std::string siblingList = home + "/Orbelworks/Quarto/presets/presets.lst";
    std::error_code error;
    return std::filesystem::exists(siblingList, error) ? siblingList : applicationFolder() + "presets.lst";
}

std::string UserFolders::downloadsFolder() const
{
    return downloads;
}

std::vector<std::string> UserFolders::folderChain() const
{
    if (layout == Layout::companyChain)
        return { companyFolder(), applicationFolder(), presetFolder() };
    std::vector<std::string> chain;
    // Walks from the root folder upwards and puts each parent in front: "/home/u/.local/share"
    // gives "/home/", "/home/u/", "/home/u/.local/" and "/home/u/.local/share/". It stops at "/",
    // which has no relative part.
    for (std::filesystem::path folder(root); folder.has_relative_path(); folder = folder.parent_path())
        chain.insert(chain.begin(), folder.string() + "/");
    chain.push_back(applicationFolder());
    chain.push_back(presetFolder());
    return chain;
}

std::string UserFolders::dataFolder() const
{
    return applicationFolder() + "data/";
}

// Neither this folder nor dataFolder() is in folderChain(), so createPresetFolders() does not make
// them.
std::string UserFolders::automaticBackupFolder() const
{
    return presetFolder() + "automatic/";
}

std::vector<std::string> UserFolders::createPresetFolders() const
{
    // The chain runs from the outermost folder inwards, and createFolder makes one folder at a
    // time, so the order must stay. If the first four of six exist, the last two are created and
    // returned; if all exist, the list is empty.
    std::vector<std::string> chain = folderChain();
    std::size_t firstMissing = 0;
    while (firstMissing < chain.size() && isDirectory(chain[firstMissing]))
        ++firstMissing;
    chain.erase(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(firstMissing));
    for (const std::string& folder : chain)
        platform::createFolder(folder);
    return chain;
}

} // namespace calyra
