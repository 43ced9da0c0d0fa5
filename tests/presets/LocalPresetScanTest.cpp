#include "presets/LocalPresetFile.h"
#include "presets/LocalPresetLibrary.h"
#include "tests/presets/ScratchFolder.h"
#include "tests/support/SystemFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace calyra {
namespace {

using test::ScratchFolder;

// The local preset list as the window reads it: which listed files become
// local presets, and what is told about the others.
class LocalPresetScanTest : public ::testing::Test {
protected:
    std::filesystem::path listFile() const { return folder.path() / "presets.lst"; }

    std::string stored(const std::string& name) const
    {
        LocalPreset preset;
        preset.name = name;
        const std::filesystem::path file = folder.path() / (name + LocalPresetLibrary::fileExtension);
        EXPECT_TRUE(LocalPresetFile::write(file, preset).succeeded());
        return file.string();
    }

    void writeList(const std::string& text) const { std::ofstream(listFile(), std::ios::binary) << text; }

    std::vector<std::string> names(const LocalPresetScan& scan) const
    {
        std::vector<std::string> shown;
        for (const LocalPresetEntry& entry : scan.entries)
            shown.push_back(entry.name);
        return shown;
    }

    static std::string skipped(const std::string& reason) { return "Local preset skipped: " + reason + "."; }

    ScratchFolder folder;
    LocalPresetLibrary library { folder.path() / "presets.lst", folder.path() / "stored" };
};

TEST_F(LocalPresetScanTest, ListsThePresetsInListOrderAndTellsAMissingFile)
{
    const std::string missing = (folder.path() / "missing.vlmpreset").string();
    writeList(stored("Warm Bass") + "\n" + missing + "\n" + stored("Bright Lead") + "\n");

    const LocalPresetScan scan = library.scan();

    EXPECT_EQ(names(scan), (std::vector<std::string> { "Warm Bass", "Bright Lead" }));
    ASSERT_EQ(scan.skipped.size(), 1u);
    EXPECT_EQ(scan.skipped[0].rfind("Local preset skipped: " + missing + ": ", 0), 0u) << scan.skipped[0];
}

TEST_F(LocalPresetScanTest, NoListFileGivesNoEntriesAndNothingToTell)
{
    const LocalPresetScan scan = library.scan();
    EXPECT_TRUE(scan.entries.empty());
    EXPECT_TRUE(scan.skipped.empty());
}

TEST_F(LocalPresetScanTest, SkipsEmptyLinesSilentlyAcceptsWindowsLineEndsAndTellsAnUnnamedFile)
{
    const std::string unnamed = folder.write("unnamed.qpr", { '\n', 'x', 'x' }).string();
    writeList("\r\n" + stored("Clean") + "\r\n" + unnamed + "\r\n\r\n");

    const LocalPresetScan scan = library.scan();

    EXPECT_EQ(names(scan), (std::vector<std::string> { "Clean" }));
    ASSERT_EQ(scan.skipped.size(), 1u);
    EXPECT_EQ(scan.skipped[0].rfind("Local preset skipped: " + unnamed + ": ", 0), 0u) << scan.skipped[0];
}

// A pipe would block the window's start for ever: it is skipped unopened.
TEST_F(LocalPresetScanTest, FilesThatAreNotRegularAreToldOnceEachWithTheirReason)
{
    if (!test::namedPipesInFolders)
        GTEST_SKIP() << test::noNamedPipes;
    const std::filesystem::path pipe = folder.path() / "pipe.vlmpreset";
    ASSERT_TRUE(test::makeNamedPipe(pipe));
    const std::filesystem::path subfolder = folder.path() / "folder.vlmpreset";
    std::filesystem::create_directory(subfolder);
    writeList(pipe.string() + "\n" + subfolder.string() + "\n" + stored("Clean") + "\n");

    const LocalPresetScan scan = library.scan();

    EXPECT_EQ(names(scan), (std::vector<std::string> { "Clean" }));
    EXPECT_EQ(scan.skipped, (std::vector<std::string> { skipped(pipe.string() + ": not a regular file"),
                                skipped(subfolder.string() + ": not a regular file") }));
}

TEST_F(LocalPresetScanTest, AListThatIsAPipeGivesNoEntriesAndIsTold)
{
    if (!test::namedPipesInFolders)
        GTEST_SKIP() << test::noNamedPipes;
    ASSERT_TRUE(test::makeNamedPipe(listFile()));

    const LocalPresetScan scan = library.scan();

    EXPECT_TRUE(scan.entries.empty());
    EXPECT_EQ(scan.skipped,
        (std::vector<std::string> { "Local preset list not read: " + listFile().string() + ": not a regular file." }));
}

// Another program's preset with a name longer than ours may be is not cut to
// fit: it is not a local preset of this program.
TEST_F(LocalPresetScanTest, ANameLongerThanItsFieldIsToldNotCut)
{
    const std::string longName = folder.write("long.qpr", std::vector<std::uint8_t>(50, 'n')).string();
    std::ofstream(longName, std::ios::app) << "\n\x01\x02";
    writeList(longName + "\n");

    const LocalPresetScan scan = library.scan();

    EXPECT_TRUE(scan.entries.empty());
    ASSERT_EQ(scan.skipped.size(), 1u);
    EXPECT_EQ(scan.skipped[0].rfind("Local preset skipped: " + longName + ": ", 0), 0u) << scan.skipped[0];
}

TEST_F(LocalPresetScanTest, ReadsTheLongestName)
{
    const std::string name(LocalPresetFile::maxNameBytes, 'N');
    writeList(stored(name) + "\n");

    EXPECT_EQ(names(library.scan()), (std::vector<std::string> { name }));
}

} // namespace
} // namespace calyra
