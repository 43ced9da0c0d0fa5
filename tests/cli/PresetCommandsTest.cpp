/*
 * Drives the command line through runCli with the words a user would type, then checks exit codes,
 * printed text and the bytes left on disk. The fixtures write a fresh backup file before a test
 * starts, and the expected file is built apart from the program, by copying known bytes and
 * placing records or titles into the copy. Other tests run against a simulated pedal, where a
 * trace shows what was sent and received, or compare two files with diff. Presets count from 1 in
 * the command words but from 0 in the offset helpers, so the word 3 goes with index 2.
 */
#include "platform/FileLock.h"
#include "presets/BackupLayout.h"
#include "presets/PresetTitleText.h"
#include "presets/SwapRecoveryFile.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/BackupFileBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchHome.h"
#include "tests/support/SystemFiles.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace calyra {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::fileBytes;
using test::runCli;
using test::writeBytes;

// The simulated pedal's reports carry a record as two halves of 58 bytes. A swap recovery image
// holds these 116 bytes first and the 14 title bytes right behind them, at 116 to 129.
constexpr std::size_t recordSize = 116;
constexpr std::size_t titleSize = 14;

// The index counts from 0, so the command word 7 is 6 here. Bounds are not checked: the vector
// must hold at least 116 bytes from the record's offset on.
Bytes recordOf(const Bytes& backup, int preset)
{
    const auto at = backup.begin() + static_cast<std::ptrdiff_t>(test::backupRecordOffset(preset));
    return Bytes(at, at + recordSize);
}

// Takes the whole 14-byte field, so a comparison also notices wrong padding behind a short title.
Bytes titleOf(const Bytes& backup, int preset)
{
    const auto at = backup.begin() + static_cast<std::ptrdiff_t>(test::backupTitleOffset(preset));
    return Bytes(at, at + titleSize);
}

// Overwrites bytes where they stand and never grows the vector, so offset plus the size of bytes
// must stay within the backup.
void place(Bytes& backup, std::size_t offset, const Bytes& bytes)
{
    std::copy(bytes.begin(), bytes.end(), backup.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The result fills the whole title field, padding included, so placing it over a longer title
// leaves no tail of the old one.
Bytes titleBytes(const std::string& text)
{
    const TitleBytes title = PresetTitleText::fromText(text);
    return Bytes(title.begin(), title.end());
}

// Since 7 is odd, i * 7 + seed modulo 256 does not repeat within 116 bytes, and a shifted record
// or exchanged halves would show. With seed 5 the bytes run 5, 12, 19 and wrap at i = 36, where
// 257 becomes 1.
Bytes someRecord(std::uint8_t seed)
{
    Bytes record(recordSize);
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return record;
}

// A backup file standing in for the pedal, with every byte told apart from
// its neighbours; each test compares the whole file with what it expects.
class BackupFileCommands : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, and its members exist before SetUp runs, so
    // the folder and the original bytes are ready here.
    void SetUp() override { writeBytes(backup(), original); }

    std::filesystem::path backup() const { return folder.path / "pedal.bkp"; }
    // Puts the global option in front of the command: { "swap", "3", "7" } becomes --backup-file,
    // the path, swap, 3, 7. The words are taken by value, so the caller's list stays as it was.
    std::vector<std::string> on(std::vector<std::string> words) const
    {
        words.insert(words.begin(), { "--backup-file", backup().string() });
        return words;
    }

    test::TemporaryFolder folder;
    // Never changed after construction: tests copy it to build what they expect, and compare with
    // it directly where a command must not change the file.
    const Bytes original = test::backupFileBytes(3);
};

TEST_F(BackupFileCommands, SwapExchangesTwoSlotsAndLeavesEveryOtherByte)
{
    ASSERT_EQ(runCli(on({ "swap", "3", "7" })).exitCode, 0);

    Bytes expected = original;
    // Both sides are read from original, not from expected. Once slot 2 is overwritten in
    // expected, reading it back from there would put preset 7's own record into slot 6 again.
    place(expected, test::backupRecordOffset(2), recordOf(original, 6));
    place(expected, test::backupRecordOffset(6), recordOf(original, 2));
    place(expected, test::backupTitleOffset(2), titleOf(original, 6));
    place(expected, test::backupTitleOffset(6), titleOf(original, 2));
    EXPECT_EQ(fileBytes(backup()), expected);
}

// Preset 64 is the last slot, as 65 is refused below, so this also covers the upper end of the
// range.
TEST_F(BackupFileCommands, WritePresetPutsTheRecordInAndKeepsTheTitle)
{
    const Bytes record = someRecord(5);
    writeBytes(folder.path / "record.bin", record);
    ASSERT_EQ(runCli(on({ "write-preset", "64", (folder.path / "record.bin").string() })).exitCode, 0);

    Bytes expected = original;
    place(expected, test::backupRecordOffset(63), record);
    EXPECT_EQ(fileBytes(backup()), expected);
}

// Two commands run one after the other on the same file, so the rename must also keep what
// write-preset saved before it. The è takes two bytes in UTF-8, which makes "Crème" six bytes long
// before padding.
TEST_F(BackupFileCommands, WritePresetWithATitleAndRenameSetTheTitlePadded)
{
    const Bytes record = someRecord(9);
    writeBytes(folder.path / "record.bin", record);
    ASSERT_EQ(
        runCli(on({ "write-preset", "1", (folder.path / "record.bin").string(), "--title", "Crème" })).exitCode, 0);
    ASSERT_EQ(runCli(on({ "rename", "20", "Twelve chars" })).exitCode, 0);

    Bytes expected = original;
    place(expected, test::backupRecordOffset(0), record);
    place(expected, test::backupTitleOffset(0), titleBytes("Crème"));
    place(expected, test::backupTitleOffset(19), titleBytes("Twelve chars"));
    EXPECT_EQ(fileBytes(backup()), expected);
}

TEST_F(BackupFileCommands, ReadPresetWritesTheRecordAndPrintsTheTitle)
{
    // The backup is written again with a known title, because the generated title bytes need not
    // be readable text.
    Bytes titled = original;
    place(titled, test::backupTitleOffset(11), titleBytes("Fuzz Wall"));
    writeBytes(backup(), titled);

    const test::CliRun run = runCli(on({ "read-preset", "12", (folder.path / "out.bin").string() }));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Fuzz Wall\n");
    // The output file gets the bare 116 bytes; the title goes to standard output alone. Placing a
    // title did not touch the record, so original still serves for the comparison.
    EXPECT_EQ(fileBytes(folder.path / "out.bin"), recordOf(original, 11));
    EXPECT_EQ(fileBytes(backup()), titled);
}

// Refused words and files leave the backup exactly as it was.
TEST_F(BackupFileCommands, RefusalsLeaveTheFileUntouched)
{
    // 115 and 117 bytes, one to either side of the right size.
    writeBytes(folder.path / "short.bin", Bytes(recordSize - 1, 0x11));
    writeBytes(folder.path / "long.bin", Bytes(recordSize + 1, 0x11));
    writeBytes(folder.path / "record.bin", someRecord(1));
    // A record that would be accepted, so the cases using it fail for their other words alone.
    const std::string record = (folder.path / "record.bin").string();
    struct Case {
        std::vector<std::string> words;
        int exitCode;
    };
    // 64 stands for words that cannot be accepted, such as a preset outside 1 to 64, a title that
    // does not fit or has control characters, or a command that does not go with a backup file. 3
    // stands for an input file that cannot be used as a preset, a folder included.
    const Case cases[] = {
        { { "write-preset", "2", (folder.path / "short.bin").string() }, 3 },
        { { "write-preset", "2", (folder.path / "long.bin").string() }, 3 },
        { { "write-preset", "2", folder.path.string() }, 3 },
        { { "write-preset", "0", record }, 64 },
        { { "write-preset", "65", record }, 64 },
        { { "write-preset", "2", record, "--title", "Fifteen chars!!" }, 64 },
        { { "write-preset", "2", record, "--name", "x" }, 64 },
        { { "rename", "2", "ÜberÜberÜber" }, 64 },      // 12 characters, 15 bytes
        { { "rename", "5", "ABCDEFGHIJKLM\xC3" }, 64 }, // a character cut at the 14th byte
        { { "rename", "5", "Lead\tBoost" }, 64 },
        { { "rename", "5", "Lead\nBoost" }, 64 },
        { { "rename", "5", "\x1B[31mRed" }, 64 },
        { { "write-preset", "2", record, "--title", "Lead\x7F" }, 64 },
        { { "rename", "x", "Lead" }, 64 },
        { { "read-preset", "300", (folder.path / "out.bin").string() }, 64 },
        { { "swap", "4", "4" }, 64 },
        { { "swap", "4", "-1" }, 64 },
        { { "update", record }, 64 },
        { { "library-update" }, 64 },
        { { "factory-reset" }, 64 },
    };
    // The file is not written anew between cases, so one case that changes it makes the later
    // comparisons fail too; the first words printed are the ones to look at.
    for (const Case& c : cases) {
        EXPECT_EQ(runCli(on(c.words)).exitCode, c.exitCode) << ::testing::PrintToString(c.words);
        EXPECT_EQ(fileBytes(backup()), original) << ::testing::PrintToString(c.words);
    }
    // The read-preset case with preset 300 names this file, and must be refused before it is
    // created.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "out.bin"));
}

// The limit counts bytes, not characters. Together with the refused 15-byte title above, this
// fixes the border at exactly 14.
TEST_F(BackupFileCommands, ATitleOfFourteenBytesFits)
{
    ASSERT_EQ(runCli(on({ "rename", "5", "Über Lead 123" })).exitCode, 0); // 13 characters, 14 bytes
    Bytes expected = original;
    place(expected, test::backupTitleOffset(4), titleBytes("Über Lead 123"));
    EXPECT_EQ(fileBytes(backup()), expected);
}

TEST_F(BackupFileCommands, AFileThatIsNotABackupIsABadFileAndStaysAsItWas)
{
    Bytes notBackup = original;
    // Flipping every bit changes the first byte whatever its value. The length stays right, so the
    // refusal has to come from the content.
    notBackup[0] ^= 0xFF;
    writeBytes(backup(), notBackup);
    EXPECT_EQ(runCli(on({ "presets" })).exitCode, 3);
    EXPECT_EQ(runCli(on({ "rename", "1", "x" })).exitCode, 3);
    EXPECT_EQ(fileBytes(backup()), notBackup);
    // Spelled out instead of using on(), which would put the existing backup's path in front. A
    // missing file ends with the same code as one that is no backup.
    EXPECT_EQ(runCli({ "--backup-file", (folder.path / "missing.bkp").string(), "presets" }).exitCode, 3);
}

// Two programs on one file would each save over the other's change.
TEST_F(BackupFileCommands, ASecondProgramOnTheFileIsRefusedAtOnceWithItsOwnExitCode)
{
    std::error_code error;
    // The lock object lives to the end of the test, so the file is still held when the command
    // tries to open it.
    platform::FileLock first = platform::FileLock::acquire(std::filesystem::canonical(backup()), error);
    // Without the lock the rename would go through, and the checks below would fail for a
    // misleading reason.
    ASSERT_TRUE(first.held()) << error.message();

    // Capturing starts just before the command and ends with release(), whose text serves both the
    // check and its failure message.
    test::CapturedStandardError errors;
    const int exitCode = runCli(on({ "rename", "5", "Lead" })).exitCode;
    const std::string told = errors.release();

    // A code apart from 3 for a bad file and 4 for a failed write, so a script can tell that
    // trying again later may help.
    EXPECT_EQ(exitCode, 5);
    EXPECT_NE(told.find("calyra-cli: " + backup().string() + " is in use by another Calyra program"), std::string::npos)
        << told;
    EXPECT_EQ(fileBytes(backup()), original);
}

TEST_F(BackupFileCommands, AWriteProtectedFileIsReadButNeverChanged)
{
    // Without further options permissions() replaces the whole mode, so no write bit is left for
    // owner, group or others.
    std::filesystem::permissions(backup(),
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    // Listing needs no write access, so it must still succeed on the same file that the rename
    // below cannot change.
    EXPECT_EQ(runCli(on({ "presets" })).exitCode, 0);

    test::CapturedStandardError errors;
    const int exitCode = runCli(on({ "rename", "5", "Lead" })).exitCode;
    const std::string told = errors.release();

    EXPECT_EQ(exitCode, 4);
    EXPECT_NE(told.find(backup().string() + " is write-protected"), std::string::npos) << told;
    EXPECT_EQ(fileBytes(backup()), original);
}

// The old content must survive a save that breaks off, so the file may not be cut short or partly
// overwritten on the way.
TEST_F(BackupFileCommands, ASaveThatFailsNamesTheFileAndTheReason)
{
    if (!test::fileSizeCaps)
        GTEST_SKIP() << test::noFileSizeCaps;
    test::CapturedStandardError errors;
    int exitCode = 0;
    {
        // The 64 records alone take 64 * 116 = 7424 bytes, so a cap of 1024 stops the save. The
        // block ends the cap before the checks run.
        test::FileSizeCap limit(1024);
        exitCode = runCli(on({ "rename", "5", "Lead" })).exitCode;
    }
    const std::string told = errors.release();

    EXPECT_EQ(exitCode, 4);
    // This message gives the canonical path, unlike the one for a file in use, which repeats the
    // path as typed. The reason at its end is the system's own text for a file over the size
    // limit.
    EXPECT_NE(told.find("The backup file could not be saved: " + std::filesystem::canonical(backup()).string()
                  + ": File too large"),
        std::string::npos)
        << told;
    EXPECT_EQ(fileBytes(backup()), original);
}

// Adds a scratch home to the backup file, so that recovery files land there and not in the real
// user's data folder.
class SwapRecoveryCommands : public BackupFileCommands {
protected:
    void SetUp() override
    {
        // The base SetUp must be called by hand, since overriding it would otherwise leave the
        // folder without a backup file.
        BackupFileCommands::SetUp();
        home = std::make_unique<test::ScratchHome>();
    }
    void TearDown() override { home.reset(); }

    // Searches all subfolders for the .swap extension, so the tests do not depend on where below
    // the home the files are kept. The home must exist, as the iterator throws otherwise.
    std::vector<std::filesystem::path> recoveryFiles() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home->path()))
            if (entry.path().extension() == ".swap")
                files.push_back(entry.path());
        return files;
    }

    // The user's data folder, where a swap keeps its recovery file.
    std::unique_ptr<test::ScratchHome> home;
};

// A failed save leaves both presets as they were, and keeps them anyway.
TEST_F(SwapRecoveryCommands, ASwapWhoseSaveFailsChangesNothingAndKeepsBothPresets)
{
    if (!test::fileSizeCaps)
        GTEST_SKIP() << test::noFileSizeCaps;
    test::CapturedStandardError errors;
    int exitCode = 0;
    {
        // The cap has to lie between two sizes: the recovery file must fit under 1024 bytes, while
        // the backup with its 7424 bytes of records must not.
        test::FileSizeCap limit(1024);
        exitCode = runCli(on({ "swap", "3", "7" })).exitCode;
    }
    const std::string told = errors.release();

    EXPECT_EQ(exitCode, 4);
    EXPECT_NE(told.find("Nothing was saved: Preset 3 and Preset 7 are as they were."), std::string::npos) << told;
    EXPECT_EQ(fileBytes(backup()), original);
    // An assertion and not an expectation, because front() on an empty list below would be
    // undefined.
    ASSERT_EQ(recoveryFiles().size(), 1u);
    SwapRecovery kept;
    ASSERT_TRUE(SwapRecoveryFile::read(recoveryFiles().front(), kept).succeeded());
    // The slots follow the order of the command words: 3 is index 2 in the first slot, 7 is index
    // 6 in the second.
    EXPECT_EQ(kept.slots[0].preset, 2);
    EXPECT_EQ(Bytes(kept.slots[0].image.begin(), kept.slots[0].image.begin() + recordSize), recordOf(original, 2));
    EXPECT_EQ(kept.slots[1].preset, 6);
}

TEST_F(SwapRecoveryCommands, RestoreSwapPutsBothKeptPresetsBackIntoTheirSlots)
{
    // Another seed than the fixture's 3, so restored bytes can be told from those already in the
    // slots.
    const Bytes other = test::backupFileBytes(9);
    SwapRecovery recovery;
    for (std::size_t i = 0; i < 2; ++i) {
        recovery.slots[i].preset = i == 0 ? 2 : 6;
        const Bytes record = recordOf(other, recovery.slots[i].preset);
        const Bytes title = titleOf(other, recovery.slots[i].preset);
        std::copy(record.begin(), record.end(), recovery.slots[i].image.begin());
        // The title goes directly behind the record, from byte 116 of the image.
        std::copy(title.begin(), title.end(), recovery.slots[i].image.begin() + recordSize);
    }
    std::filesystem::path file;
    // write() reports the path it chose through its last argument, and the command below is given
    // that path.
    ASSERT_TRUE(SwapRecoveryFile::write(folder.path, recovery, std::tm {}, file).succeeded());

    ASSERT_EQ(runCli(on({ "restore-swap", file.string() })).exitCode, 0);

    Bytes expected = original;
    for (const int preset : { 2, 6 }) {
        place(expected, test::backupRecordOffset(preset), recordOf(other, preset));
        place(expected, test::backupTitleOffset(preset), titleOf(other, preset));
    }
    EXPECT_EQ(fileBytes(backup()), expected);
    // The backup itself is no recovery file. It is refused as a bad file, and what was just
    // restored stays in place.
    EXPECT_EQ(runCli(on({ "restore-swap", backup().string() })).exitCode, 3);
    EXPECT_EQ(fileBytes(backup()), expected);
    // A change as any other: in the history, and brought back by revert.
    const test::CliRun listed = runCli(on({ "history" }));
    EXPECT_NE(listed.out.find("   1  "), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("restore-swap    completed preset 3 '"), std::string::npos) << listed.out;
    // The 1 is the number shown in front of the entry in the history listing. Reverting it must
    // bring back both presets, records and titles alike.
    ASSERT_EQ(runCli(on({ "revert", "1" })).exitCode, 0);
    EXPECT_EQ(fileBytes(backup()), original);
}

// One word slipped must not put a 116-byte record in place of the backup.
TEST_F(BackupFileCommands, AnOutputThatIsTheBackupFileOrTheTraceIsRefused)
{
    // The extra dot makes another spelling of the same file, which a plain comparison of path
    // texts would miss.
    const std::string sameByAnotherName = (folder.path / "." / "pedal.bkp").string();
    const std::string trace = (folder.path / "trace.txt").string();
    // The first three name the backup as the output and the last two name the trace, which would
    // otherwise be written by two parts of one run.
    std::vector<std::vector<std::string>> refused = {
        on({ "read-preset", "5", backup().string() }),
        on({ "read-preset", "5", sameByAnotherName }),
        on({ "backup", backup().string() }),
        { "--simulate", "--trace", trace, "read-preset", "5", trace },
        { "--simulate", "--trace", trace, "backup", trace },
    };
#if !defined(_WIN32)
    // A link gives the file a further name, one that shows only when the path is resolved.
    std::filesystem::create_symlink(backup(), folder.path / "link.bkp");
    refused.push_back(on({ "read-preset", "5", (folder.path / "link.bkp").string() }));
#endif
    for (const auto& words : refused) {
        EXPECT_EQ(runCli(words).exitCode, 64) << ::testing::PrintToString(words);
        EXPECT_EQ(fileBytes(backup()), original) << ::testing::PrintToString(words);
        // The refusal has to come before the trace is opened, or a new file would be left behind.
        EXPECT_FALSE(std::filesystem::exists(trace)) << ::testing::PrintToString(words);
    }
}

// A device or a pipe is never written over, nor numbered around.
TEST_F(BackupFileCommands, AnOutputThereThatIsNoRegularFileIsRefused)
{
    if (!test::namedPipesInFolders)
        GTEST_SKIP() << test::noNamedPipes;
    // Nobody reads from this pipe, so a command that simply opened it for writing would wait
    // without end instead of failing.
    const std::filesystem::path pipe = folder.path / "pipe.bkp";
    ASSERT_TRUE(test::makeNamedPipe(pipe));
    const std::vector<std::string> refused[] = {
        on({ "backup", pipe.string() }),
        on({ "read-preset", "5", pipe.string() }),
        on({ "read-preset", "5", folder.path.string() }),
    };
    for (const auto& words : refused) {
        test::CapturedStandardError errors;
        // Code 4, not 64: the words themselves are in order, but the place they name cannot be
        // written.
        EXPECT_EQ(runCli(words).exitCode, 4) << ::testing::PrintToString(words);
        const std::string told = errors.release();
        EXPECT_NE(told.find("not a regular file"), std::string::npos) << told;
    }
    // Directory order is unspecified, hence the sort. The exact list shows that no file under a
    // changed name was put beside the pipe.
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string> { "pedal.bkp", "pipe.bkp" }));
}

TEST_F(BackupFileCommands, PresetsListsTheFilesTitles)
{
    Bytes titled = original;
    place(titled, test::backupTitleOffset(0), titleBytes("Warm Jazz"));
    writeBytes(backup(), titled);
    const test::CliRun run = runCli(on({ "presets" }));
    ASSERT_EQ(run.exitCode, 0);
    // The first line is compared as a whole, so the title's padding must not be printed. The
    // number is set to two columns, which puts a space before the 1.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), " 1 Warm Jazz");
}

// Against the simulated pedal: the trace shows the record's bytes on their
// way, each half in a report of its own.
std::string hex(const Bytes& bytes)
{
    // Two lower-case digits a byte, high half first and nothing between them: 0x1A gives "1a". The
    // trace has to use the same form for anyLineHolds to find a match.
    std::ostringstream text;
    for (const std::uint8_t byte : bytes)
        text << "0123456789abcdef"[byte >> 4] << "0123456789abcdef"[byte & 0xF];
    return text.str();
}

// Keeps the lines that begin with the given letter, W for what is sent and R for what is received.
// A trace that does not exist gives an empty list.
std::vector<std::string> traceLines(const std::filesystem::path& trace, char direction)
{
    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == direction)
            lines.push_back(line);
    return lines;
}

// The bytes must stand together within one line. A whole record split over two reports would not
// be found, so callers look for its halves.
bool anyLineHolds(const std::vector<std::string>& lines, const std::string& hexBytes)
{
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(hexBytes) != std::string::npos; });
}

TEST(SimulatedPedalCommands, WritePresetSendsTheRecordAndRenameTheTitle)
{
    test::TemporaryFolder folder;
    const Bytes record = someRecord(42);
    writeBytes(folder.path / "record.bin", record);
    const auto writeTrace = folder.path / "write.trace";
    ASSERT_EQ(runCli({ "--simulate", "--trace", writeTrace.string(), "write-preset", "9",
                         (folder.path / "record.bin").string(), "--title", "Sim Title" })
                  .exitCode,
        0);
    const auto sent = traceLines(writeTrace, 'W');
    // Bytes 0 to 57 here and 58 to 115 in the next check, each half in some line of its own.
    EXPECT_TRUE(anyLineHolds(sent, hex(Bytes(record.begin(), record.begin() + 58))));
    EXPECT_TRUE(anyLineHolds(sent, hex(Bytes(record.begin() + 58, record.end()))));
    EXPECT_TRUE(anyLineHolds(sent, hex(titleBytes("Sim Title"))));

    // A trace of its own keeps the lines of the write out of the check. The record read is held
    // against what this run received, not against the one written before.
    const auto readTrace = folder.path / "read.trace";
    const test::CliRun read = runCli(
        { "--simulate", "--trace", readTrace.string(), "read-preset", "9", (folder.path / "read.bin").string() });
    ASSERT_EQ(read.exitCode, 0);
    const Bytes readRecord = fileBytes(folder.path / "read.bin");
    // Checked first because the iterators at 58 below need a full record.
    ASSERT_EQ(readRecord.size(), recordSize);
    const auto received = traceLines(readTrace, 'R');
    EXPECT_TRUE(anyLineHolds(received, hex(Bytes(readRecord.begin(), readRecord.begin() + 58))));
    EXPECT_TRUE(anyLineHolds(received, hex(Bytes(readRecord.begin() + 58, readRecord.end()))));
}

TEST(SimulatedPedalCommands, ARecordFileOfTheWrongSizeSendsNothing)
{
    test::TemporaryFolder folder;
    // 120 bytes in place of 116. The size must be found wrong before the first report is sent, so
    // the trace may not have a W line.
    writeBytes(folder.path / "record.bin", Bytes(recordSize + 4, 0));
    const auto trace = folder.path / "write.trace";
    EXPECT_EQ(
        runCli({ "--simulate", "--trace", trace.string(), "write-preset", "9", (folder.path / "record.bin").string() })
            .exitCode,
        3);
    EXPECT_TRUE(traceLines(trace, 'W').empty());
}

TEST(SimulatedPedalCommands, AFailedSwapExitsWithTheFailureAndTellsWhatEachSlotHolds)
{
    // A swap keeps a recovery file in the user's data folder; the scratch home stands in for it.
    test::ScratchHome home;
    test::CapturedStandardError errors;
    // The number behind @ picks the request that gets no answer. Both presets must be named in the
    // message even though the swap did not finish.
    const int exitCode = runCli({ "--simulate", "--sim-fault", "timeout@8", "swap", "3", "7" }).exitCode;
    const std::string told = errors.release();
    EXPECT_EQ(exitCode, 2);
    EXPECT_NE(told.find("Preset 3"), std::string::npos) << told;
    EXPECT_NE(told.find("Preset 7"), std::string::npos) << told;
}

// The last line says which step failed and why in words a user reads.
TEST(SimulatedPedalCommands, AFailedSwapSaysWhichPresetItWasOnAndWhy)
{
    test::ScratchHome home;
    test::CapturedStandardError errors;
    // Requests 14 to 19 write both presets, 20 reads preset 3 back.
    const int exitCode = runCli({ "--simulate", "--sim-fault", "timeout@20", "swap", "3", "5" }).exitCode;
    const std::string told = errors.release();
    EXPECT_EQ(exitCode, 2);
    // The newline in front of the text demands that the message starts a line and that something
    // was printed before it.
    EXPECT_NE(told.find("\ncalyra-cli: the swap failed while reading Preset 3 back to check it: the pedal did not "
                        "answer\n"),
        std::string::npos)
        << told;
}

} // namespace
} // namespace calyra

namespace calyra {
namespace {

// Each preset of the file read as JSON and written back from it: the backup
// is byte for byte what it was, records, titles and the bytes between them.
TEST_F(BackupFileCommands, EveryPresetReadAsJsonAndWrittenBackIsTheSameBytes)
{
    Bytes titled = original;
    // Exactly 14 bytes, so the field is full and the way through JSON has no padding to lean on.
    place(titled, test::backupTitleOffset(0), titleBytes("Glassy Crunch!"));
    writeBytes(backup(), titled);
    const std::string json = (folder.path / "preset.json").string();
    // The same JSON file is written over in each round; its .json name makes both commands use
    // that form instead of the bare record.
    for (int preset = 1; preset <= 64; ++preset) {
        SCOPED_TRACE(preset);
        const test::CliRun read = runCli(on({ "read-preset", std::to_string(preset), json }));
        ASSERT_EQ(read.exitCode, 0);
        ASSERT_EQ(runCli(on({ "write-preset", std::to_string(preset), json })).exitCode, 0);
        // Compared inside the loop, so the test stops at the first preset that changes, with its
        // number in the failure message.
        ASSERT_EQ(fileBytes(backup()), titled);
    }
    const test::CliRun first = runCli(on({ "read-preset", "1", "--json" }));
    // rfind with position 0 tests for a beginning: the title must be the first key and the EQ mode
    // the next.
    EXPECT_EQ(first.out.rfind("{\n  \"title\": \"Glassy Crunch!\",\n  \"eq_mode", 0), 0u) << first.out;
}

TEST_F(BackupFileCommands, WritePresetFromJsonTakesItsTitleUnlessOneIsGiven)
{
    const std::string json = (folder.path / "lead.json").string();
    ASSERT_EQ(runCli(on({ "read-preset", "3", json })).exitCode, 0);
    // Renaming preset 3 after the export makes its title differ from the one in the JSON file, so
    // preset 9 shows which of the two was used.
    ASSERT_EQ(runCli(on({ "rename", "3", "Old" })).exitCode, 0);
    ASSERT_EQ(runCli(on({ "write-preset", "9", json })).exitCode, 0);
    ASSERT_EQ(runCli(on({ "write-preset", "10", json, "--title", "Given" })).exitCode, 0);

    const Bytes now = fileBytes(backup());
    EXPECT_EQ(recordOf(now, 8), recordOf(original, 2));
    EXPECT_EQ(titleOf(now, 8), titleOf(original, 2));
    EXPECT_EQ(recordOf(now, 9), recordOf(original, 2));
    // The title given on the command line wins over the one in the JSON file, while the record
    // still comes from the file.
    EXPECT_EQ(titleOf(now, 9), titleBytes("Given"));
}

// A JSON preset with a value out of range names its key and sends nothing.
TEST_F(BackupFileCommands, AJsonPresetWithABadValueIsRefusedNamingTheKey)
{
    const auto json = folder.path / "bad.json";
    ASSERT_EQ(runCli(on({ "read-preset", "3", json.string() })).exitCode, 0);
    std::ifstream in(json);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::size_t gain = text.find("\"gain_");
    // Replaces the first gain key with its value, up to but not including the comma, so the text
    // stays valid JSON. If no such key were found, replace() would throw instead of going on with
    // unchanged text.
    text.replace(gain, text.find(',', gain) - gain, "\"gain_db\": 15.5");
    std::ofstream(json, std::ios::trunc) << text;

    test::CapturedStandardError errors;
    const test::CliRun run = runCli(on({ "write-preset", "3", json.string() }));
    const std::string said = errors.release();

    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(said.find(json.string() + ": left.parametric.band_1.gain_db: 15.5 is not a gain from -15 to 15 dB"),
        std::string::npos)
        << said;
    EXPECT_EQ(fileBytes(backup()), original);
    // Without an output file or --json there is nowhere to put the preset, so the words are
    // refused.
    EXPECT_EQ(runCli(on({ "read-preset", "3" })).exitCode, 64);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The files are relative to the fixture's folder, and out is the whole of standard output.
struct DiffRun {
    const char* name;
    std::vector<std::string> files;
    int exitCode;
    const char* out;
};

// gtest finds this through the type's namespace and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const DiffRun& run, std::ostream* os)
{
    *os << run.name;
}

// Two backups: in B preset 3 has another title and preset 5's first band
// is cut from +5 to -10 dB; preset 5 of each also as JSON and as a record.
class DiffCommand : public ::testing::TestWithParam<DiffRun> {
protected:
    void SetUp() override
    {
        Bytes a = test::backupFileBytes(3);
        place(a, test::backupTitleOffset(2), titleBytes("Glassy"));
        // This byte is the gain of the left channel's first band in steps of 0.2 dB, with 75 as
        // zero: 100 gives (100 - 75) / 5 = 5.0 dB, and the 25 set in B gives -10.0 dB.
        a[test::backupRecordOffset(4) + 44] = 100;
        // Copied after the changes to A, so the two differ in nothing but the title and the gain
        // set next.
        Bytes b = a;
        place(b, test::backupTitleOffset(2), titleBytes("Shoegaze Wall"));
        b[test::backupRecordOffset(4) + 44] = 25;
        writeBytes(folder.path / "A.bkp", a);
        writeBytes(folder.path / "B.bkp", b);
        writeBytes(folder.path / "5A.bin", recordOf(a, 4));
        for (const char* side : { "A", "B" })
            ASSERT_EQ(runCli({ "--backup-file", (folder.path / (std::string(side) + ".bkp")).string(), "read-preset",
                                 "5", (folder.path / ("5" + std::string(side) + ".json")).string() })
                          .exitCode,
                0);
        // The same preset kept in the local list under a name of its own.
        std::ifstream json(folder.path / "5A.json");
        const std::string text((std::istreambuf_iterator<char>(json)), {});
        // substr(1) drops the opening brace, because the text put in front brings its own along
        // with the name key.
        std::ofstream(folder.path / "5A-local.json") << "{\n  \"name\": \"Sunday gig\"," << text.substr(1);
    }

    test::TemporaryFolder folder;
};

TEST_P(DiffCommand, ListsEachKeyThatDiffersAndExitsAsDiffDoes)
{
    std::vector<std::string> words { "diff" };
    for (const std::string& file : GetParam().files)
        words.push_back((folder.path / file).string());

    const test::CliRun run = runCli(words);

    // As with the diff tool, 0 means no difference and 1 means some. Higher codes mean that no
    // comparison was made.
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.out, GetParam().out);
}

// Lines carry a preset number only when backups are compared. A bare record has no title, so its
// absence does not count as a difference from the JSON form. Two files of unlike kinds are refused
// as wrong words.
INSTANTIATE_TEST_SUITE_P(CliApp, DiffCommand,
    ::testing::Values(DiffRun { "two_backups", { "A.bkp", "B.bkp" }, 1,
                          "preset 3: title: \"Glassy\" -> \"Shoegaze Wall\"\n"
                          "preset 5: left.parametric.band_1.gain_db: 5.0 -> -10.0\n" },
        DiffRun { "a_backup_with_itself", { "A.bkp", "A.bkp" }, 0, "" },
        DiffRun { "two_json_presets", { "5A.json", "5B.json" }, 1, "left.parametric.band_1.gain_db: 5.0 -> -10.0\n" },
        DiffRun { "a_record_and_json", { "5A.bin", "5B.json" }, 1, "left.parametric.band_1.gain_db: 5.0 -> -10.0\n" },
        DiffRun { "a_record_and_its_json", { "5A.bin", "5A.json" }, 0, "" },
        DiffRun { "a_local_preset_and_the_same_from_the_pedal", { "5A-local.json", "5A.json" }, 0, "" },
        DiffRun { "a_backup_and_a_preset", { "A.bkp", "5A.json" }, 64, "" },
        DiffRun { "a_missing_file", { "A.bkp", "none.bkp" }, 3, "" }),
    [](const ::testing::TestParamInfo<DiffRun>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
