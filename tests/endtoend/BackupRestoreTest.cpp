#include "flows/BackupFlow.h"
#include "flows/RestoreFlow.h"
#include "platform/FileAccess.h"
#include "presets/BackupLayout.h"
#include "tests/endtoend/PedalBench.h"
#include "tests/support/DiskStandIn.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SystemFiles.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace calyra {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so every test starts with its own scratch
// folder, and files from one test can't satisfy or upset the is_empty checks of another.
class BackupRestore : public ::testing::Test {
protected:
    test::TemporaryFolder scratch;
    // Bound to a member of scratch, so it has to stay declared after scratch: members are
    // initialised in the order of declaration.
    const fs::path& folder = scratch.path;
};

TEST_F(BackupRestore, BackupThenRestoreGivesThePedalItsPresetsBack)
{
    test::PedalBench bench;
    ASSERT_EQ(bench.connect(expectApplication).kind, ConnectionOutcome::Kind::application);

    // The flow returns the path it chose. The ASSERT on the outcome comes before any use of that
    // path, because a failed backup has no value to read.
    const Expected<fs::path> backup = BackupFlow(*bench.pedal, bench.log).run(folder);
    ASSERT_EQ(backup.outcome().statusNow(), Status::ok);
    // The name carries the bench's date and time down to the second, the same 09:05:03 that the
    // log lines show.
    EXPECT_EQ(backup->filename(), "Velmora_Backup_on_12-14-2023_at_09.05.03.bkp");
    EXPECT_TRUE(bench.logged("[09:05:03]:  > Backup file succesfully created.\n"));
    EXPECT_EQ(bench.reporter.status, "Backup complete");
    // Appending an empty path gives the folder a trailing separator, and generic_string writes
    // forward slashes on every platform, which is the form the box uses.
    EXPECT_EQ(bench.reporter.boxes.back(), "Backup complete. Backup file location: " + (folder / "").generic_string());

    const std::vector<std::uint8_t> file = test::fileBytes(backup.value());
    // 11 bytes of marker plus 9216 bytes for the presets, which is 144 for each of the 64.
    ASSERT_EQ(file.size(), 9227u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 11), "VLMR_BACKUP");
    for (int preset = 0; preset < 64; ++preset) {
        const std::size_t title = BackupLayout::fileOffset(BackupLayout::titleSlotOffset(preset));
        // A title has 14 bytes but its slot in the file is longer: the bytes at 14 and 15, just
        // after the title, must be filled with spaces (0x20).
        EXPECT_EQ(file[title + 14], 0x20);
        EXPECT_EQ(file[title + 15], 0x20);
    }

    // Change a preset, then restore: the pedal ends as it was backed up.
    const auto before = bench.simulator->memorySnapshot();
    // 116 bytes are the two halves of 58 that the request checks below compare. Values not listed
    // are zero.
    const std::uint8_t block[116] = { 1, 2, 3 };
    const std::uint8_t title[14] = { 'X' };
    // Without this change the comparison after the restore would pass even if the restore wrote
    // nothing.
    ASSERT_EQ(bench.pedal->presets.writeOnePreset(7, block, title), Status::ok);
    // Drops the requests of the connection, the backup and the write above, so that the count
    // below covers the restore alone.
    bench.simulator->clearTraffic();

    ASSERT_TRUE(RestoreFlow(*bench.pedal, bench.log).run(backup.value()).succeeded());
    const auto after = bench.simulator->memorySnapshot();
    for (std::size_t preset = 0; preset < 64; ++preset) {
        EXPECT_EQ(after.presetBlock(preset), before.presetBlock(preset)) << preset;
        EXPECT_EQ(after.title(preset), before.title(preset)) << preset;
    }

    // The restore sent exactly the file's bytes, preset 0 first, then 0x24.
    const auto requests = bench.requests();
    // Three requests for each of the 64 presets, two halves and a title, make 192; the closing
    // 0x24 is the 193rd.
    ASSERT_EQ(requests.size(), 193u);
    for (int preset = 0; preset < 64; ++preset) {
        for (int half = 0; half < 2; ++half) {
            // For preset 7 the halves are requests 21 and 22, and its title is request 23.
            const auto& request = requests[static_cast<std::size_t>(3 * preset + half)];
            const std::size_t at = BackupLayout::fileOffset(BackupLayout::halfOffset(preset, half));
            EXPECT_EQ(request[3], preset);
            // The half's 58 bytes start at byte 4 of the request, after the preset number in byte
            // 3.
            EXPECT_TRUE(
                std::equal(request.begin() + 4, request.begin() + 62, file.begin() + static_cast<std::ptrdiff_t>(at)));
        }
        const auto& titleRequest = requests[static_cast<std::size_t>(3 * preset + 2)];
        const std::size_t at = BackupLayout::fileOffset(BackupLayout::titleSlotOffset(preset));
        // Only the 14 title bytes, from byte 3 of the request, are compared; the two padding
        // spaces of the file are not part of this check.
        EXPECT_TRUE(std::equal(
            titleRequest.begin() + 3, titleRequest.begin() + 17, file.begin() + static_cast<std::ptrdiff_t>(at)));
    }
    EXPECT_EQ(requests.back()[1], 0x24);

    // A fresh flow object is enough here, since the line goes to the bench's log. The expected
    // text has a space before the colon, unlike the other log lines in these tests.
    RestoreFlow(*bench.pedal, bench.log).logCompleted();
    EXPECT_TRUE(bench.logged("[09:05:03] :  Restore completed.\n"));
}

// A backup to a file the user named, even by a bare name in the working
// folder, tells where that file is.
TEST_F(BackupRestore, ABackupToANamedFileNamesTheFileWritten)
{
    test::PedalBench bench;
    ASSERT_EQ(bench.connect(expectApplication).kind, ConnectionOutcome::Kind::application);
    const fs::path workingFolder = fs::current_path();
    // The working folder belongs to the whole process. It is put back right after the backup and
    // before the first ASSERT, which would leave the function early and let later tests run in the
    // wrong folder.
    fs::current_path(folder);

    const Expected<fs::path> backup = BackupFlow(*bench.pedal, bench.log).runTo("keep.bkp");
    fs::current_path(workingFolder);

    ASSERT_EQ(backup.outcome().statusNow(), Status::ok);
    EXPECT_EQ(bench.reporter.boxes.back(),
        "Backup complete. Backup file location: " + (folder / "keep.bkp").generic_string());
    EXPECT_EQ(test::fileBytes(folder / "keep.bkp").size(), 9227u);
}

// The bench's time stays at 09:05:03, so both backups would get the same name from the clock. The
// second must pick another one instead of overwriting the first.
TEST_F(BackupRestore, TwoBackupsInTheSameSecondKeepBothFiles)
{
    test::PedalBench bench;
    bench.connect(expectApplication);
    const auto first = BackupFlow(*bench.pedal, bench.log).run(folder);
    const auto second = BackupFlow(*bench.pedal, bench.log).run(folder);
    ASSERT_EQ(second.outcome().statusNow(), Status::ok);
    EXPECT_NE(first.value(), second.value());
    EXPECT_TRUE(fs::exists(first.value()));
    EXPECT_TRUE(fs::exists(second.value()));
}

TEST_F(BackupRestore, FailedBackupsAreReportedAndLeaveNoFile)
{
    struct Case {
        std::vector<std::string> faults;
        bool connect;
        Status outcome;
        const char* line;
    };
    // The first case never opens the device, so the backup fails on transport. The second opens it
    // and gets damaged answers, which must be reported as a data error with different advice.
    const Case cases[] = {
        { {}, false, Status::transportFailure, "[09:05:03]:  Backup operation failed, check USB connection.\n" },
        { { "crc:3" }, true, Status::dataError,
            "[09:05:03]:  Backup operation failed due to data error, try again.\n" },
    };
    for (const Case& c : cases) {
        test::PedalBench bench(c.faults);
        if (c.connect)
            bench.pedal->link.openDevice();
        EXPECT_EQ(BackupFlow(*bench.pedal, bench.log).run(folder).outcome().statusNow(), c.outcome);
        EXPECT_TRUE(bench.logged(c.line)) << c.line;
        EXPECT_EQ(bench.reporter.status, "Backup error.");
        // Both cases share the folder, so a leftover from the first would also show up in the
        // second.
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

// A folder that is missing, read-only or on a full disk: the file and the
// reason are named, and nothing is said about the USB cable.
TEST_F(BackupRestore, ABackupFileThatCannotBeWrittenIsNamedWithTheReason)
{
    struct Case {
        const char* name;
        fs::path target;
        const char* reason;
    };
    const Case cases[] = {
        { "missing folder", folder / "missing" / "x.bkp", "No such file or directory" },
        { "a file for a folder", folder / "plain" / "x.bkp", "Not a directory" },
    };
    // Makes "plain" a regular file, so that a path through it fails with "Not a directory". The
    // temporary stream closes the file at the end of the statement.
    std::ofstream(folder / "plain") << "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PedalBench bench;
        bench.connect(expectApplication);
        const Expected<fs::path> result = BackupFlow(*bench.pedal, bench.log).runTo(c.target);
        EXPECT_EQ(result.outcome().statusNow(), Status::fileWriteFailed);
        // The same "path: reason" text must appear in the outcome's context, the box and the log
        // line.
        const std::string named = c.target.string() + ": " + c.reason;
        EXPECT_EQ(result.outcome().context(), named);
        EXPECT_EQ(bench.reporter.boxes.back(), "The backup file could not be written. " + named);
        EXPECT_TRUE(bench.logged("[09:05:03]:  Backup operation failed. File can not be written: " + named + "\n"));
        EXPECT_EQ(bench.reporter.status, "backup ERROR");
    }
}

TEST_F(BackupRestore, ABackupIntoAReadOnlyFolderSaysSo)
{
    const fs::path readOnly = folder / "read-only";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // Some users, such as root, are not bound by permission bits. If the probe can be created, the
    // expected failure can't happen, so the test is skipped after the permissions are put back.
    if (std::FILE* probe = platform::openFile(readOnly / "probe", "w")) {
        std::fclose(probe);
        fs::permissions(readOnly, fs::perms::owner_all);
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    test::PedalBench bench;
    bench.connect(expectApplication);
    const Expected<fs::path> result = BackupFlow(*bench.pedal, bench.log).runTo(readOnly / "x.bkp");
    // Write permission comes back before the checks, so the folder doesn't stay locked whatever
    // their result.
    fs::permissions(readOnly, fs::perms::owner_all);

    EXPECT_EQ(result.outcome().statusNow(), Status::fileWriteFailed);
    EXPECT_EQ(result.outcome().context(), (readOnly / "x.bkp").string() + ": Permission denied");
    EXPECT_TRUE(fs::is_empty(readOnly));
}

// A disk that fills up while the backup is written: the whole flow names the
// file and the reason, and leaves no part of a backup behind.
TEST_F(BackupRestore, ABackupOntoAFullDiskSaysSo)
{
    if (!test::fileSizeCaps)
        GTEST_SKIP() << test::noFileSizeCaps;
    test::PedalBench bench;
    bench.connect(expectApplication);
    const fs::path target = folder / "x.bkp";
    const Expected<fs::path> result = [&] {
        // The cap of 4096 bytes is below the 9227 of a backup, so writing stops part-way. It lives
        // only inside this lambda and is gone before the checks run.
        test::FileSizeCap diskFull(4096);
        return BackupFlow(*bench.pedal, bench.log).runTo(target);
    }();

    EXPECT_EQ(result.outcome().statusNow(), Status::fileWriteFailed);
    EXPECT_EQ(result.outcome().context(), target.string() + ": File too large");
    EXPECT_EQ(bench.reporter.status, "backup ERROR");
    EXPECT_TRUE(fs::is_empty(folder));
}

// The same failure seen for every user and on every system: the disk says
// it is full when the backup's bytes are flushed to it.
TEST_F(BackupRestore, ABackupWhoseBytesNeverReachTheDiskSaysSo)
{
    test::PedalBench bench;
    bench.connect(expectApplication);
    const fs::path target = folder / "x.bkp";
    // Has to be in place before the flow runs and stay alive until it returns.
    test::DiskStandIn disk;
    disk.failFlushes(std::errc::no_space_on_device);

    const Expected<fs::path> result = BackupFlow(*bench.pedal, bench.log).runTo(target);

    EXPECT_EQ(result.outcome().statusNow(), Status::fileWriteFailed);
    EXPECT_EQ(result.outcome().context(), target.string() + ": No space left on device");
    EXPECT_EQ(bench.reporter.status, "backup ERROR");
    EXPECT_TRUE(fs::is_empty(folder));
}

// A restore that stops part-way tells how far it came: which presets hold
// the backup's, which one may be half written, which are untouched.
TEST_F(BackupRestore, ARestoreThatStopsTellsHowManyPresetsWereWritten)
{
    // Presets 1 to 3 take requests 2 to 10 and preset 4 takes 11 to 13. A timeout at 12 therefore
    // leaves three whole presets and a fourth in doubt, while a fault at request 2 stops before
    // any preset is complete.
    struct Case {
        const char* name;
        const char* fault;
        Status status;
        const char* box;
        const char* context;
    };
    // After the connection's one request, each preset takes three: request
    // 12 is the second of the fourth preset.
    const Case cases[] = {
        { "cable cut in the fourth preset", "timeout@12", Status::transportFailure,
            "Restore failed - please try again.\n\n> Check USB connection and try again.\n\nThe restore stopped after "
            "3 "
            "of 64 presets: presets 1 to 3 hold the backup's presets, preset 4 may have changed in part, the others "
            "are as they were.",
            "writing the presets: 3 of 64 written" },
        { "data error in the first preset", "status:3@2", Status::dataError,
            "Data errors detected while writing preset data, please try again.\n\nThe restore stopped before the "
            "first preset was written: preset 1 may have changed in part, the others are as they were.",
            "writing the presets: 0 of 64 written" },
    };
    const fs::path file = folder / "whole.bkp";
    // The marker and the full length of 11 + 9216 = 9227 bytes are enough for the restore to start
    // sending; the presets themselves are filler.
    std::ofstream(file, std::ios::binary) << "VLMR_BACKUP" << std::string(9216, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PedalBench bench({ c.fault });
        bench.connect(expectApplication);
        const Outcome restored = RestoreFlow(*bench.pedal, bench.log).run(file);
        EXPECT_EQ(restored.statusNow(), c.status);
        EXPECT_EQ(restored.context(), c.context);
        ASSERT_EQ(bench.reporter.boxes.size(), 1u);
        EXPECT_EQ(bench.reporter.boxes[0], c.box);
        EXPECT_EQ(bench.reporter.status, "Restore error.");
    }
}

TEST_F(BackupRestore, RestoreSendsNothingFromAFileThatIsNotAWholeBackup)
{
    struct Case {
        std::string content;
        const char* line;
        const char* box;
    };
    // The first file has the right marker but only 11 + 100 = 111 bytes. The second has the full
    // length, and its lower-case marker must be refused, so the comparison is case-sensitive.
    const Case cases[] = {
        { std::string("VLMR_BACKUP") + std::string(100, 'x'),
            "[09:05:03]:  > Restore operation failed, the backup file is cut short. The file is 111 bytes; a backup is "
            "9227 bytes.\n",
            "This backup file is cut short. The file is 111 bytes; a backup is 9227 bytes. No preset has been "
            "changed." },
        { std::string("vlmr_backup") + std::string(9216, 'x'),
            "[09:05:03]:  > Restore operation failed, wrong file was loaded.\n", "Error: wrong file has been loaded." },
    };
    for (const Case& c : cases) {
        const fs::path file = folder / "odd.bkp";
        std::ofstream(file, std::ios::binary) << c.content;
        test::PedalBench bench;
        bench.connect(expectApplication);
        // Removes the connection's request, so an empty list afterwards means that the restore
        // sent nothing.
        bench.simulator->clearTraffic();
        EXPECT_EQ(RestoreFlow(*bench.pedal, bench.log).run(file).statusNow(), Status::badFile);
        EXPECT_TRUE(bench.requests().empty());
        EXPECT_TRUE(bench.logged(c.line)) << c.line;
        ASSERT_EQ(bench.reporter.boxes.size(), 1u);
        // rfind with position 0 only tests whether the box begins with the expected text; whatever
        // follows it is free.
        EXPECT_EQ(bench.reporter.boxes[0].rfind(c.box, 0), 0u) << bench.reporter.boxes[0];
        EXPECT_EQ(bench.reporter.status, "File error.");
    }

    const fs::path pipe = folder / "pipe.bkp";
    if (!test::namedPipesInFolders)
        GTEST_SKIP() << test::noNamedPipes;
    // Opening a pipe for reading normally waits for a writer, so the restore has to refuse
    // anything but a regular file rather than hang.
    ASSERT_TRUE(test::makeNamedPipe(pipe));
    test::PedalBench piped;
    piped.connect(expectApplication);
    piped.simulator->clearTraffic();
    EXPECT_EQ(RestoreFlow(*piped.pedal, piped.log).run(pipe).statusNow(), Status::badFile);
    EXPECT_TRUE(piped.requests().empty());
    EXPECT_EQ(piped.reporter.boxes.back(),
        "The backup file could not be opened (" + pipe.string() + ": not a regular file). No preset has been changed.");

    // This bench is never connected, yet the result must be a bad file and not a USB failure: the
    // missing file is what gets reported.
    test::PedalBench bench;
    EXPECT_EQ(RestoreFlow(*bench.pedal, bench.log).run(folder / "missing.bkp").statusNow(), Status::badFile);
    EXPECT_EQ(bench.reporter.status, "File error.");
    EXPECT_EQ(bench.reporter.boxes.size(), 1u);
}

} // namespace
} // namespace calyra
