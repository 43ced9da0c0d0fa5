/*
 * Loads preset lists from real files and checks the names, the count of files and the skipped
 * paths that come back. Each list is a text file with one preset path per line, and a preset's
 * name is the first line of its own file. The helpers write a file and return its path, so a list
 * can be put together from the very calls that create its presets.
 */
#include "flows/LocalPresetList.h"

#include "tests/support/FlowRecorders.h"
#include "tests/support/SystemFiles.h"

#include <gtest/gtest.h>

#include <fstream>


namespace calyra {
namespace {

namespace fs = std::filesystem;

class LocalPresetListTest : public ::testing::Test {
protected:
    std::string writeFile(const std::string& name, const std::string& content)
    {
        const fs::path file = folder.path / name;
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

    std::string presetFile(const std::string& name, const std::string& title)
    {
        // The title ends at the newline and binary bytes follow. The r ends the \x02 escape; a
        // text starting with a hex digit there would be swallowed by it.
        return writeFile(name, title + "\n\x01\x02rest of the preset");
    }

    test::TemporaryFolder folder;
};

TEST_F(LocalPresetListTest, ListsTheNamesOfTheFilesThatOpenInListOrder)
{
    // The missing file stands between two good ones, so the load has to carry on past it, and
    // "Warm Bass" before "Bright Lead" shows that names are not sorted.
    const std::string list = writeFile("presets.lst",
        presetFile("b.qpr", "Warm Bass") + "\n" + (folder.path / "missing.qpr").string() + "\n"
            + presetFile("a.qpr", "Bright Lead") + "\n");

    const LocalPresetEntries entries = LocalPresetList::load(list);
    EXPECT_EQ(entries.names, (std::vector<std::string> { "Warm Bass", "Bright Lead" }));
    EXPECT_EQ(entries.fileCount, 2);
}

TEST_F(LocalPresetListTest, MissingListFileGivesNoEntries)
{
    const LocalPresetEntries entries = LocalPresetList::load((folder.path / "nowhere.lst").string());
    EXPECT_TRUE(entries.names.empty());
    EXPECT_EQ(entries.fileCount, 0);
}

TEST_F(LocalPresetListTest, SkipsEmptyLinesAcceptsWindowsLineEndsAndCountsUnnamedFiles)
{
    // The title line is "Clean\r", so the carriage return must be dropped from names as well as
    // from the list's paths.
    const std::string list = writeFile("presets.lst",
        "\r\n" + presetFile("a.qpr", "Clean\r") + "\r\n" + writeFile("unnamed.qpr", "\nxx") + "\r\n\r\n");

    const LocalPresetEntries entries = LocalPresetList::load(list);
    EXPECT_EQ(entries.names, (std::vector<std::string> { "Clean" }));
    // The unnamed file counts although it adds no name, so fileCount can exceed names.size(): here
    // 2 against 1.
    EXPECT_EQ(entries.fileCount, 2);
}

// A pipe would block the window's start for ever: it is skipped unopened.
TEST_F(LocalPresetListTest, FilesThatAreNotRegularAreSkippedWithTheirReason)
{
    const fs::path pipe = folder.path / "pipe.qpr";
    if (!test::namedPipesInFolders)
        GTEST_SKIP() << test::noNamedPipes;
    ASSERT_TRUE(test::makeNamedPipe(pipe));
    fs::create_directory(folder.path / "folder.qpr");
    const std::string list = writeFile("presets.lst",
        pipe.string() + "\n" + (folder.path / "folder.qpr").string() + "\n" + presetFile("a.qpr", "Clean") + "\n");

    const LocalPresetEntries entries = LocalPresetList::load(list);
    EXPECT_EQ(entries.names, (std::vector<std::string> { "Clean" }));
    EXPECT_EQ(entries.fileCount, 1);
    // Reasons come in list order, and skipped files are left out of fileCount.
    EXPECT_EQ(entries.skipped, (std::vector<std::string> { pipe.string() + ": not a regular file",
                                   (folder.path / "folder.qpr").string() + ": not a regular file" }));
}

TEST_F(LocalPresetListTest, AListThatIsAPipeGivesNoEntries)
{
    const fs::path pipe = folder.path / "presets.lst";
    if (!test::namedPipesInFolders)
        GTEST_SKIP() << test::noNamedPipes;
    ASSERT_TRUE(test::makeNamedPipe(pipe));
    // Here the list itself is the pipe, so the check has to come before the list is opened, not
    // just before each preset.
    const LocalPresetEntries entries = LocalPresetList::load(pipe.string());
    EXPECT_TRUE(entries.names.empty());
    EXPECT_EQ(entries.skipped, (std::vector<std::string> { pipe.string() + ": not a regular file" }));
}

TEST_F(LocalPresetListTest, NamesLongerThanTheirFieldAreCut)
{
    // The 50 characters have to exceed maxNameLength, or nothing would be cut and the test would
    // prove nothing.
    const std::string longName(50, 'n');
    const std::string list = writeFile("presets.lst", presetFile("long.qpr", longName) + "\n");

    const LocalPresetEntries entries = LocalPresetList::load(list);
    ASSERT_EQ(entries.names.size(), 1u);
    EXPECT_EQ(entries.names[0], std::string(LocalPresetList::maxNameLength, 'n'));
}

} // namespace
} // namespace calyra
