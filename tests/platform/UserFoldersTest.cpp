/*
 * Builds UserFolders from given environment values instead of the real ones and compares the paths
 * as exact strings. Two layouts are covered: the default one, rooted at the home drive or home
 * directory, and the XDG one, rooted at the data home. Tests that touch the disk point the root at
 * a temporary folder, let createPresetFolders make the chain, and then look at what exists. The
 * returned list names the folders it set out to create, parents first.
 */
#include "platform/UserFolders.h"
#include "platform/FileAccess.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

namespace calyra {
namespace {

namespace fs = std::filesystem;

UserFolders foldersUnder(const std::string& homeDrive)
{
    // The values go in by position: home drive, user profile, home directory. A set home drive
    // wins over the home directory as the root.
    return UserFolders({ homeDrive, std::nullopt, "/home/somebody" });
}

TEST(UserFolders, FormsTheFolderChainUnderHomeDrive)
{
    const UserFolders folders = foldersUnder("D:");
    EXPECT_EQ(folders.companyFolder(), "D:/Orbelworks/");
    // The company folder already ends in a slash and the next part brings its own, hence the
    // doubled one. File systems read it as one, but these are string comparisons, so tidying the
    // path would fail them.
    EXPECT_EQ(folders.applicationFolder(), "D:/Orbelworks//Calyra/");
    EXPECT_EQ(folders.presetFolder(), "D:/Orbelworks//Calyra/presets/");
    EXPECT_EQ(folders.localPresetListFile(), "D:/Orbelworks/Quarto/presets/presets.lst");
}

TEST(UserFolders, WithoutHomeDriveTheHomeDirectoryIsTheRoot)
{
    const UserFolders folders({ std::nullopt, std::nullopt, "/home/somebody" });
    EXPECT_EQ(folders.perUserRoot(), "/home/somebody");
    EXPECT_EQ(folders.presetFolder(), "/home/somebody/Orbelworks//Calyra/presets/");
}

TEST(UserFolders, DownloadsFolderFollowsUserProfileElseHome)
{
    // The home drive plays no part here: the user profile is taken when set, otherwise the home
    // directory.
    EXPECT_EQ(UserFolders({ std::nullopt, std::string("C:/Users/ann"), "/home/ann" }).downloadsFolder(),
        "C:/Users/ann/Downloads");
    EXPECT_EQ(UserFolders({ std::nullopt, std::nullopt, "/home/ann" }).downloadsFolder(), "/home/ann/Downloads");
}

// Entries of present are relative paths made before the call; entries of created are the strings
// expected back, less the root, with their doubled and trailing slashes.
struct CreationCase {
    const char* name;
    std::vector<const char*> present;
    std::vector<const char*> created;
};

void PrintTo(const CreationCase& creation, std::ostream* out)
{
    *out << creation.name;
}

class UserFoldersCreation : public ::testing::TestWithParam<CreationCase> { };

TEST_P(UserFoldersCreation, CreatesOnlyTheMissingFoldersInOrder)
{
    test::TemporaryFolder root;
    for (const char* folder : GetParam().present)
        fs::create_directories(root.path / folder);
    const UserFolders folders = foldersUnder(root.path.string());

    // The root is joined as text, because the path operator / would drop it in front of an entry
    // that starts with a slash.
    std::vector<std::string> expected;
    for (const char* folder : GetParam().created)
        expected.push_back(root.path.string() + folder);
    EXPECT_EQ(folders.createPresetFolders(), expected);
    EXPECT_TRUE(fs::is_directory(root.path / "Orbelworks/Calyra/presets"));
}

// Each case has one more level in place than the one before, so the expected list loses its first
// entry each time, from three down to none.
INSTANTIATE_TEST_SUITE_P(Cases, UserFoldersCreation,
    ::testing::Values(
        CreationCase { "NonePresent", {}, { "/Orbelworks/", "/Orbelworks//Calyra/", "/Orbelworks//Calyra/presets/" } },
        CreationCase { "CompanyPresent", { "Orbelworks" }, { "/Orbelworks//Calyra/", "/Orbelworks//Calyra/presets/" } },
        CreationCase { "ApplicationPresent", { "Orbelworks/Calyra" }, { "/Orbelworks//Calyra/presets/" } },
        CreationCase { "AllPresent", { "Orbelworks/Calyra/presets" }, {} }),
    [](const ::testing::TestParamInfo<CreationCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(UserFolders, AFileInPlaceOfTheCompanyFolderIsNotAFolderAndCreationErrorsAreIgnored)
{
    test::TemporaryFolder root;
    // A plain file takes the company folder's name, so no folder can be made there or below it.
    std::FILE* blocker = platform::openFile(root.path / "Orbelworks", "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);

    const std::vector<std::string> attempted = foldersUnder(root.path.string()).createPresetFolders();
    // The list counts attempts, not successes: all three levels are named although none could be
    // created.
    EXPECT_EQ(attempted.size(), 3u);
    EXPECT_FALSE(fs::is_directory(root.path / "Orbelworks"));
}

// The data home's rules are those of Linux paths ("/data/ann" is absolute
// there, not on Windows), where this layout is used.
#if !defined(_WIN32)
UserFolders xdgFolders(const std::string& home, std::optional<std::string> xdgDataHome = std::nullopt)
{
    // The drive and profile stay unset, so the paths can come from the home folder and the data
    // home alone.
    return UserFolders(
        { std::nullopt, std::nullopt, home, std::move(xdgDataHome), UserFolders::Layout::xdgBaseDirectories });
}

// An optional keeps an unset variable apart from one set to an empty text; both must lead to the
// default data home.
struct DataHomeCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    const char* presetFolder;
};

void PrintTo(const DataHomeCase& dataHome, std::ostream* out)
{
    *out << dataHome.name;
}

class UserFoldersOnLinux : public ::testing::TestWithParam<DataHomeCase> { };

TEST_P(UserFoldersOnLinux, BackupsGoUnderTheDataHome)
{
    EXPECT_EQ(xdgFolders("/home/ann", GetParam().xdgDataHome).presetFolder(), GetParam().presetFolder);
}

// A usable data home replaces ~/.local/share, with or without a trailing slash. An empty or
// relative one is ignored: \"data\" still gives /home/ann/.local/share/calyra/presets/.
INSTANTIATE_TEST_SUITE_P(DataHomes, UserFoldersOnLinux,
    ::testing::Values(DataHomeCase { "Unset", std::nullopt, "/home/ann/.local/share/calyra/presets/" },
        DataHomeCase { "Given", std::string("/data/ann"), "/data/ann/calyra/presets/" },
        DataHomeCase { "GivenWithATrailingSlash", std::string("/data/ann/"), "/data/ann/calyra/presets/" },
        DataHomeCase { "EmptyCountsAsUnset", std::string(""), "/home/ann/.local/share/calyra/presets/" },
        DataHomeCase { "RelativeCountsAsUnset", std::string("data"), "/home/ann/.local/share/calyra/presets/" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A new account has no ~/.local/share yet; the program makes it, as the
// desktop would, and puts nothing else directly in the home folder.
TEST(UserFolders, OnLinuxNothingNewLandsDirectlyInTheHomeFolder)
{
    test::TemporaryFolder home;
    const UserFolders folders = xdgFolders(home.path.string());
    const std::vector<std::string> created = folders.createPresetFolders();

    // The four are .local, share, calyra and presets. The assertion also guards front() on the
    // next line, which an empty vector does not allow.
    ASSERT_EQ(created.size(), 4u);
    EXPECT_EQ(created.front(), home.path.string() + "/.local/");
    EXPECT_TRUE(fs::is_directory(folders.presetFolder()));
    std::vector<std::string> inHome;
    for (const auto& entry : fs::directory_iterator(home.path))
        inHome.push_back(entry.path().filename().string());
    EXPECT_EQ(inHome, std::vector<std::string> { ".local" });
    // With the whole chain in place a second call has nothing to create, so repeating it does no
    // harm.
    EXPECT_TRUE(folders.createPresetFolders().empty());
}

TEST(UserFolders, OnLinuxTheSiblingsPresetListIsReadWhereItIs)
{
    test::TemporaryFolder home;
    const UserFolders folders = xdgFolders(home.path.string());
    // Until the sibling's list exists, the program's own list under the data home is the answer.
    EXPECT_EQ(folders.localPresetListFile(), home.path.string() + "/.local/share/calyra/presets.lst");

    const fs::path siblingList = home.path / "Orbelworks/Quarto/presets/presets.lst";
    fs::create_directories(siblingList.parent_path());
    // An empty file is enough, since its existence decides and not its content. The same folders
    // object now gives another path, so the disk is looked at on each call and the answer must not
    // be cached.
    std::ofstream(siblingList) << "";
    EXPECT_EQ(folders.localPresetListFile(), siblingList.string());
}
#endif

} // namespace
} // namespace calyra
