/*
 * Runs AtomicFileWriter against real files in a fresh folder per test, and compares the Outcome,
 * the target's bytes and the exact set of names left in the folder. Some cases use the one-call
 * replace; others write into a writer's temporary first and then place it under a name of their
 * choice. Disk failures and the order of flushes and renames come through a DiskStandIn, which is
 * set up before the save it observes. The last cases rely on POSIX permissions, links and devices,
 * so they are left out on Windows.
 */
#include "files/AtomicFileWriter.h"

#include "platform/FileAccess.h"
#include "tests/support/DiskStandIn.h"
#include "tests/support/SystemFiles.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace calyra {
namespace {

namespace fs = std::filesystem;

class AtomicFileWriterTest : public ::testing::Test {
protected:
    static std::string contentsOf(const fs::path& file)
    {
        // Binary mode on both sides keeps line ends untranslated. A file that cannot be opened
        // reads as an empty string, so a missing target fails a comparison instead of stopping the
        // test.
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    static void put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    Outcome replaceWith(const fs::path& file, const std::string& text) const
    {
        return AtomicFileWriter::replace(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }

    // Hidden names are listed too, so comparing the whole set also catches a temporary that was
    // left behind.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.insert(entry.path().filename().string());
        return found;
    }

    // Process "42" gives ".presets.bkp.42.part". This has to stay in step with the names
    // AtomicFileWriter uses, or the clean-up test would plant files that the writer does not
    // recognise.
    std::string temporaryOf(const std::string& process) const { return ".presets.bkp." + process + ".part"; }

    // The order of these three members matters: folder refers into scratch, and target is built
    // from folder.
    test::TemporaryFolder scratch;
    const fs::path& folder = scratch.path;
    const fs::path target = folder / "presets.bkp";
};

TEST_F(AtomicFileWriterTest, ReplacesTheWholeFileAndLeavesNoTemporary)
{
    // The old text is longer than the new, so writing over it in place without truncating would
    // leave a visible tail.
    put(target, "the old and longer content");

    const Outcome result = replaceWith(target, "new");

    EXPECT_TRUE(result.succeeded()) << result.context();
    EXPECT_EQ(contentsOf(target), "new");
    EXPECT_EQ(names(), std::set<std::string> { "presets.bkp" });
}

TEST_F(AtomicFileWriterTest, CreatesAFileThatIsNotThereYet)
{
    EXPECT_TRUE(replaceWith(target, "first").succeeded());
    EXPECT_EQ(contentsOf(target), "first");
}

TEST_F(AtomicFileWriterTest, RefusesAFolderInTheTargetsPlaceNamingIt)
{
    fs::create_directory(target);

    const Outcome result = replaceWith(target, "new");

    EXPECT_EQ(result.systemReason(), notARegularFileError());
    EXPECT_EQ(result.statusNow(), Status::fileWriteFailed);
    EXPECT_EQ(result.context(), target.string() + ": not a regular file");
    // The folder must survive the refusal, and the set of names below shows that no temporary was
    // left either.
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(names(), std::set<std::string> { "presets.bkp" });
}

TEST_F(AtomicFileWriterTest, AFailedWriteKeepsTheOldFileAndNamesItWithTheReason)
{
    if (!test::fileSizeCaps)
        GTEST_SKIP() << test::noFileSizeCaps;
    put(target, "old");
    // Declared outside the block so that it outlives the size cap, which covers the save alone.
    Outcome result;
    {
        test::FileSizeCap limit(4);
        // 4096 bytes against a cap of 4 makes the write itself fail, before there is anything
        // complete to rename.
        result = replaceWith(target, std::string(4096, 'x'));
    }

    EXPECT_EQ(result.context(), target.string() + ": File too large");
    EXPECT_EQ(contentsOf(target), "old");
    EXPECT_EQ(names(), std::set<std::string> { "presets.bkp" });
}

// A power cut at any moment leaves the old file or the new one: the bytes are
// on the disk before they take the file's name, and the new name is on the
// disk before the save is reported done.
TEST_F(AtomicFileWriterTest, EverySaveWaitsForTheDiskBeforeAndAfterTheRename)
{
    put(target, "old");
    test::DiskStandIn disk;

    ASSERT_TRUE(replaceWith(target, "new").succeeded());
    // The full sequence is pinned here: flushing the file after the rename could expose a name
    // whose bytes are not on the disk yet.
    EXPECT_EQ(disk.calls, (std::vector<std::string> { "flush file", "rename", "flush folder" }));

    // Drops the three calls of the first save, so that front and back below speak of the second
    // save alone.
    disk.calls.clear();
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.write(reinterpret_cast<const std::uint8_t*>("x"), 1).succeeded());
    ASSERT_TRUE(writer.placeWithoutReplacing(folder / "presets_2.bkp").succeeded());
    // Only the first and last calls are compared, which leaves open how the name is taken in
    // between without replacing.
    EXPECT_EQ(disk.calls.front(), "flush file");
    EXPECT_EQ(disk.calls.back(), "flush folder");
}

// The two failures no real disk gives on demand, for every user and on every
// system: the old file stays whole, the reason is named, and no temporary is
// left behind.
struct DiskFailure {
    const char* name;
    // A plain function pointer, so the lambdas given for it must not capture anything.
    void (*fail)(test::DiskStandIn&);
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const DiskFailure& failure, std::ostream* os)
{
    *os << failure.name;
}

class DiskFailures : public AtomicFileWriterTest, public ::testing::WithParamInterface<DiskFailure> { };

TEST_P(DiskFailures, KeepTheOldFileAndNameItWithTheReason)
{
    put(target, "old");
    test::DiskStandIn disk;
    // The failure is armed after the old file is written and before the save, so it can only hit
    // the save.
    GetParam().fail(disk);

    const Outcome result = replaceWith(target, "new and longer");

    EXPECT_EQ(result.statusNow(), Status::fileWriteFailed);
    EXPECT_EQ(result.context(), target.string() + ": " + GetParam().reason);
    EXPECT_EQ(contentsOf(target), "old");
    EXPECT_EQ(names(), std::set<std::string> { "presets.bkp" });
}

// One failure comes before the new name is taken and one at the taking itself. The last argument
// turns each case's name into the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AtomicFileWriter, DiskFailures,
    ::testing::Values(DiskFailure { "full_disk_at_the_flush",
                          [](test::DiskStandIn& disk) { disk.failFlushes(std::errc::no_space_on_device); },
                          "No space left on device" },
        DiskFailure { "rename_refused", [](test::DiskStandIn& disk) { disk.failRenames(std::errc::permission_denied); },
            "Permission denied" }),
    [](const ::testing::TestParamInfo<DiskFailure>& caseInfo) { return std::string(caseInfo.param.name); });

// A program killed while saving leaves its temporary behind: neither that
// nor a hundred of them may stand in the way of the next save, and the old
// ones (and one of this process's own number) are cleared away.
TEST_F(AtomicFileWriterTest, TemporariesLeftByKilledSavesNeitherBlockNorPileUp)
{
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int process = 1; process <= 100; ++process) {
        put(folder / temporaryOf(std::to_string(process)), "left");
        // Set after the write, because writing stamps the file with the present time.
        fs::last_write_time(folder / temporaryOf(std::to_string(process)), longAgo);
    }
    const std::string own = temporaryOf(std::to_string(platform::processId()));
    // This one is fresh, so its age cannot be what gets it removed; its process number is. Should
    // that number lie between 1 and 100, this rewrites one of the aged files and makes it fresh
    // again.
    put(folder / own, "left by an earlier process of this number");
    // Another program's save under way right now is left alone.
    const std::string running = temporaryOf("999999999");
    // Keeps its present time, which sets it apart from the hundred files aged by an hour.
    put(folder / running, "being written");
    // Has "notes" where the others have a process number.
    put(folder / ".presets.bkp.notes.part", "not a temporary of ours");

    EXPECT_TRUE(replaceWith(target, "saved").succeeded());

    EXPECT_EQ(contentsOf(target), "saved");
    EXPECT_EQ(names(), (std::set<std::string> { "presets.bkp", running, ".presets.bkp.notes.part" }));
}

TEST_F(AtomicFileWriterTest, PlacingWithoutReplacingLeavesATakenNameAndTakesAFreeOne)
{
    put(target, "an earlier backup");
    const std::string text = "a new backup";
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()).succeeded());

    // The refusal must not use up the temporary: the same writer places it under the free name
    // next, without a second write.
    EXPECT_EQ(writer.placeWithoutReplacing(target).systemReason(), std::errc::file_exists);
    EXPECT_TRUE(writer.placeWithoutReplacing(folder / "presets_2.bkp").succeeded());

    EXPECT_EQ(contentsOf(target), "an earlier backup");
    EXPECT_EQ(contentsOf(folder / "presets_2.bkp"), text);
    // The writer is still alive here, so it is the placing, not the destructor, that has made the
    // temporary's name disappear.
    EXPECT_EQ(names(), (std::set<std::string> { "presets.bkp", "presets_2.bkp" }));
}

TEST_F(AtomicFileWriterTest, AnUnplacedTemporaryIsRemovedWithTheWriter)
{
    {
        AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.write(reinterpret_cast<const std::uint8_t*>("x"), 1).succeeded());
        // The single name is the temporary's, since the target was never created.
        EXPECT_EQ(names().size(), 1U);
    }
    EXPECT_TRUE(names().empty());
}

#if !defined(_WIN32)
TEST_F(AtomicFileWriterTest, KeepsWhoMayReadAndWriteTheFile)
{
    put(target, "old");
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(target, ownerOnly);

    ASSERT_TRUE(replaceWith(target, "new").succeeded());

    // The new content arrives in a different file, so the old file's permissions have to be
    // carried over to it.
    EXPECT_EQ(fs::status(target).permissions(), ownerOnly);
}

TEST_F(AtomicFileWriterTest, ALinkInTheFilesPlaceKeepsLeadingToIt)
{
    put(target, "old");
    const fs::path link = folder / "link.bkp";
    fs::create_symlink(target, link);

    // Renaming onto the link's own path would put a plain file in its place and leave the target
    // old; both checks below would then fail.
    ASSERT_TRUE(replaceWith(link, "new").succeeded());

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentsOf(target), "new");
}

TEST_F(AtomicFileWriterTest, RefusesADeviceInTheTargetsPlace)
{
    const Outcome result = replaceWith("/dev/null", "new");
    EXPECT_EQ(result.systemReason(), notARegularFileError());
    // Still a character device, so no regular file was renamed over it.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}
#endif

} // namespace
} // namespace calyra
