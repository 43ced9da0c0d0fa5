#include "cli/JsonText.h"
#include "history/HistoryFile.h"
#include "platform/FileLock.h"
#include "platform/UserFolders.h"
#include "presets/PresetTitleText.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/BackupFileBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace calyra {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::fileBytes;
using test::writeBytes;
using Words = std::vector<std::string>;
using test::runCli;

// The records and titles of all 64 presets, without the bytes beside them
// that no preset operation reads.
Bytes presetsOf(const Bytes& backup)
{
    Bytes presets;
    for (int preset = 0; preset < BackupLayout::presetCount; ++preset) {
        const auto record = backup.begin() + static_cast<std::ptrdiff_t>(test::backupRecordOffset(preset));
        const auto title = backup.begin() + static_cast<std::ptrdiff_t>(test::backupTitleOffset(preset));
        presets.insert(presets.end(), record, record + 116);
        presets.insert(presets.end(), title, title + 14);
    }
    return presets;
}

// The path after "automatic backup: " in a command's answer.
std::filesystem::path automaticBackupIn(const std::string& answer)
{
    const std::string label = "automatic backup: ";
    const std::size_t at = answer.find(label);
    if (at == std::string::npos)
        return {};
    const std::size_t end = answer.find('\n', at);
    return answer.substr(at + label.size(), end - at - label.size());
}

class SafetyNetCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(backup(), original);
        writeBytes(record(), Bytes(116, 0x5A));
    }

    std::filesystem::path backup() const { return home.path() / "Gig set.bkp"; }
    std::filesystem::path record() const { return home.path() / "record.bin"; }
    Words onFile(Words words) const
    {
        words.insert(words.begin(), { "--backup-file", backup().string() });
        return words;
    }

    test::ScratchHome home;
    const Bytes original = test::backupFileBytes(3);
};

struct ChangeCase {
    const char* name;
    Words words;
    // What `history` says about the change.
    const char* listed;
};

void PrintTo(const ChangeCase& change, std::ostream* out)
{
    *out << change.name;
}

class ChangesBroughtBack : public SafetyNetCommands, public ::testing::WithParamInterface<ChangeCase> { };

INSTANTIATE_TEST_SUITE_P(SafetyNetCommands, ChangesBroughtBack,
    ::testing::Values(ChangeCase { "Rename", { "rename", "5", "Brand new" }, "rename          completed preset 5" },
        ChangeCase { "Swap", { "swap", "2", "40" }, "swap            completed preset 2" },
        ChangeCase { "WritePreset", { "write-preset", "64", "record.bin", "--title", "Written" },
            "write           completed preset 64" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A change to a backup file standing in for the pedal, listed by `history`
// and brought back by `revert`: the file is again exactly as it was.
TEST_P(ChangesBroughtBack, ByteForByte)
{
    Words words = GetParam().words;
    for (std::string& word : words)
        if (word == "record.bin")
            word = record().string();
    ASSERT_EQ(runCli(onFile(words)).exitCode, 0);
    ASSERT_NE(fileBytes(backup()), original);

    const test::CliRun listed = runCli(onFile({ "history" }));
    ASSERT_EQ(listed.exitCode, 0);
    EXPECT_NE(listed.out.find("   1  "), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find(GetParam().listed), std::string::npos) << listed.out;

    const test::CliRun reverted = runCli(onFile({ "revert", "1" }));
    ASSERT_EQ(reverted.exitCode, 0);
    EXPECT_EQ(reverted.out, "change 1 brought back\n");
    EXPECT_EQ(fileBytes(backup()), original);
    // The history beside the file, and the revert in it too.
    EXPECT_TRUE(std::filesystem::exists(home.path() / "Gig set.bkp.history"));
    EXPECT_NE(runCli(onFile({ "history" })).out.find("   2  "), std::string::npos);
}

TEST_F(SafetyNetCommands, ARestoreIsBroughtBackPresetForPresetAndARevertCanBeRevertedToo)
{
    writeBytes(home.path() / "other.bkp", test::backupFileBytes(9));
    ASSERT_EQ(runCli(onFile({ "restore", (home.path() / "other.bkp").string() })).exitCode, 0);
    ASSERT_EQ(presetsOf(fileBytes(backup())), presetsOf(test::backupFileBytes(9)));

    ASSERT_EQ(runCli(onFile({ "revert", "1" })).exitCode, 0);
    EXPECT_EQ(presetsOf(fileBytes(backup())), presetsOf(original));
    ASSERT_EQ(runCli(onFile({ "revert", "2" })).exitCode, 0);
    EXPECT_EQ(presetsOf(fileBytes(backup())), presetsOf(test::backupFileBytes(9)));
    // A backup file standing in for the pedal gets no automatic backup.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "Orbelworks"));
}

TEST_F(SafetyNetCommands, HistoryInJsonNamesWhatWasReplaced)
{
    ASSERT_EQ(runCli(onFile({ "rename", "5", "Brand new" })).exitCode, 0);
    const test::CliRun listed = runCli(onFile({ "history", "--json" }));
    ASSERT_EQ(listed.exitCode, 0);
    const std::string titleBefore
        = PresetTitleText::trimmed(PresetTitleText::at(&original[test::backupTitleOffset(4)]));
    EXPECT_EQ(listed.out.rfind("{\"entries\": [{\"id\": 1, \"time\": \"", 0), 0u) << listed.out;
    EXPECT_NE(listed.out.find("\"serial\": \"Gig set.bkp\", \"operation\": \"rename\", \"presets\": [{\"number\": 5, "
                              "\"title_before\": "
                  + jsonString(titleBefore) + ", \"record_before\": \""),
        std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find("\"outcome\": \"completed\""), std::string::npos);
    EXPECT_EQ(listed.out.substr(listed.out.size() - 3), "]}\n");
}

// A firmware update replaced no presets: there is nothing to bring back,
// and saying it was brought back would add a false change to the history.
TEST_F(SafetyNetCommands, RevertRefusesWhatItCannotBringBack)
{
    std::filesystem::path historyPath = backup();
    historyPath += ".history";
    HistoryEntry update;
    update.serial = "Gig set.bkp";
    update.operation = ChangeKind::firmwareUpdate;
    update.packageName = "vlmr_1.0.4.fdt";
    update.firmwareBefore = "1.0.3";
    ASSERT_TRUE(HistoryFile(historyPath).append(update).succeeded());

    struct Refusal {
        Words words;
        int exitCode;
        const char* told;
    };
    const Refusal refusals[] = {
        { { "revert", "0" }, 64, "" },
        { { "revert", "first" }, 64, "" },
        { { "revert", "7" }, 3, "the history holds no change 7" },
        { { "revert", "1" }, 3, "change 1 (firmware-update) replaced no presets; there is nothing to bring back" },
    };
    for (const Refusal& refusal : refusals) {
        test::CapturedStandardError errors;
        EXPECT_EQ(runCli(onFile(refusal.words)).exitCode, refusal.exitCode) << refusal.words.back();
        EXPECT_NE(errors.release().find(refusal.told), std::string::npos) << refusal.words.back();
    }
    EXPECT_EQ(fileBytes(backup()), original);
    EXPECT_EQ(HistoryFile(historyPath).read()->entries.size(), 1u);
}

// Before a restore of the pedal: all its presets in an automatic backup,
// named in the answer, equal to a backup taken just before.
TEST_F(SafetyNetCommands, ARestoreOfThePedalLeavesAnAutomaticBackupOfThePresetsBefore)
{
    ASSERT_EQ(runCli({ "--simulate", "backup", (home.path() / "before.bkp").string() }).exitCode, 0);
    const test::CliRun restored = runCli({ "--simulate", "restore", backup().string() });
    ASSERT_EQ(restored.exitCode, 0);
    const std::filesystem::path automatic = automaticBackupIn(restored.out);
    ASSERT_FALSE(automatic.empty()) << restored.out;
    EXPECT_EQ(automatic.parent_path().filename(), "automatic");
    EXPECT_EQ(automatic.filename().string().rfind("Velmora_VL4821_on_", 0), 0u) << automatic;
    EXPECT_EQ(fileBytes(automatic), fileBytes(home.path() / "before.bkp"));
    EXPECT_NE(runCli({ "--simulate", "history" }).out.find("restore         completed 64 presets; backup "),
        std::string::npos);
}

// Six backups too many, made in an order that is neither by name nor its
// reverse: whatever order the folder lists them in, the six oldest by name
// are the ones removed.
TEST_F(SafetyNetCommands, TheNewestThirtyAutomaticBackupsOfEachPedalAreKept)
{
    const std::filesystem::path folder
        = std::filesystem::path(UserFolders(UserFolders::Environment::current()).automaticBackupFolder());
    std::filesystem::create_directories(folder);
    for (int day = 1; day <= 30; ++day)
        writeBytes(folder
                / ("Velmora_VL4821_on_2020-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day)
                    + "_at_10.00.00_before_restore.bkp"),
            original);
    writeBytes(folder / "Velmora_OTHER1_on_2019-01-01_at_10.00.00_before_restore.bkp", original);

    const test::CliRun restored = runCli({ "--simulate", "restore", backup().string() });
    ASSERT_EQ(restored.exitCode, 0);
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    EXPECT_EQ(names.size(), 31u);
    EXPECT_FALSE(std::filesystem::exists(folder / "Velmora_VL4821_on_2020-01-01_at_10.00.00_before_restore.bkp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Velmora_VL4821_on_2020-01-02_at_10.00.00_before_restore.bkp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Velmora_OTHER1_on_2019-01-01_at_10.00.00_before_restore.bkp"));
    EXPECT_TRUE(std::filesystem::exists(automaticBackupIn(restored.out)));
}

// Thirty backups named in a zone far east of this one, their names later
// than the one about to be made and in no order of their writing, and a
// firmware update in the history whose presets only its backup keeps:
// pruning goes by when each was written, never takes the one just made nor
// the update's, and sweeps away what a killed backup left half written.
TEST_F(SafetyNetCommands, PruningGoesByWhenABackupWasWrittenAndKeepsWhatTheHistoryNeeds)
{
    namespace fs = std::filesystem;
    const UserFolders folders(UserFolders::Environment::current());
    const fs::path folder = fs::path(folders.automaticBackupFolder()).lexically_normal();
    fs::create_directories(folder);
    const auto now = fs::file_time_type::clock::now();
    std::vector<fs::path> backups;
    for (int day = 1; day <= 30; ++day) {
        backups.push_back(folder
            / ("Velmora_VL4821_on_2099-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day)
                + "_at_10.00.00_before_restore.bkp"));
        writeBytes(backups.back(), original);
        // Written in the reverse order of their names: the clock was put
        // back, or they were copied in; the last name is a month old.
        fs::last_write_time(backups.back(), now - std::chrono::hours(24 * day));
    }
    HistoryFile history(fs::path(folders.dataFolder()) / "history" / "VL4821.history");
    HistoryEntry update;
    update.operation = ChangeKind::firmwareUpdate;
    update.automaticBackup = backups[29].string();
    ASSERT_TRUE(history.append(update).succeeded());
    const fs::path killed = folder / ".Velmora_VL4821_on_2099-02-01_at_10.00.00_before_restore.bkp.99999.part";
    const fs::path underWay = folder / ".Velmora_VL4821_on_2099-02-02_at_10.00.00_before_restore.bkp.99998.part";
    writeBytes(killed, { 1 });
    fs::last_write_time(killed, now - std::chrono::hours(1));
    writeBytes(underWay, { 1 });

    const test::CliRun restored = runCli({ "--simulate", "restore", backup().string() });
    ASSERT_EQ(restored.exitCode, 0);
    EXPECT_TRUE(fs::exists(automaticBackupIn(restored.out))) << restored.out;
    EXPECT_TRUE(fs::exists(backups[29]));
    EXPECT_FALSE(fs::exists(backups[28]));
    EXPECT_TRUE(fs::exists(backups[0]));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(underWay));
}

// What can stand where the history of a backup file should be.
struct HistoryObstacle {
    const char* name;
    void (*make)(const std::filesystem::path& history);
};

void PrintTo(const HistoryObstacle& obstacle, std::ostream* out)
{
    *out << obstacle.name;
}

class HistoryThatCannotBeWritten : public SafetyNetCommands, public ::testing::WithParamInterface<HistoryObstacle> {
protected:
    std::filesystem::path history() const { return home.path() / "Gig set.bkp.history"; }
};

// Windows has no named pipes, links a test may make as any user, or device
// of zeros: there a folder stands in the way alone.
std::vector<HistoryObstacle> historyObstacles()
{
    std::vector<HistoryObstacle> all { { "AFolder",
        [](const std::filesystem::path& file) { std::filesystem::create_directory(file); } } };
#ifndef _WIN32
    all.push_back({ "ANamedPipe", [](const std::filesystem::path& file) { ::mkfifo(file.c_str(), 0644); } });
    all.push_back({ "ADanglingLink", [](const std::filesystem::path& file) {
                       std::filesystem::create_symlink(file.parent_path() / "gone", file);
                   } });
    all.push_back({ "TheDeviceOfZeros",
        [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); } });
#endif
    return all;
}

INSTANTIATE_TEST_SUITE_P(SafetyNetCommands, HistoryThatCannotBeWritten, ::testing::ValuesIn(historyObstacles()),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Even with -q: the change is refused before it begins, in one line that
// says what to move aside; --no-history goes on without an entry.
TEST_P(HistoryThatCannotBeWritten, RefusesTheChangeUnlessToldToGoOnWithoutIt)
{
    GetParam().make(history());
    test::CapturedStandardError errors;
    EXPECT_EQ(runCli(onFile({ "-q", "rename", "5", "Brand new" })).exitCode, 4);
    const std::string said = errors.release();
    EXPECT_EQ(fileBytes(backup()), original);
    EXPECT_EQ(said.rfind("calyra-cli: the history " + history().string() + " cannot be written (", 0), 0u) << said;
    EXPECT_NE(said.find("; move " + history().string() + " aside; nothing was changed."), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;

    EXPECT_EQ(runCli(onFile({ "--no-history", "rename", "5", "Brand new" })).exitCode, 0);
    EXPECT_NE(fileBytes(backup()), original);
}

TEST_F(SafetyNetCommands, AHistoryThatIsNoHistoryIsMovedAsideAndANewOneBegun)
{
    const std::filesystem::path history = home.path() / "Gig set.bkp.history";
    writeBytes(history, { 'n', 'o', 't', 'e', 's' });
    test::CapturedStandardError errors;
    ASSERT_EQ(runCli(onFile({ "rename", "5", "Brand new" })).exitCode, 0);
    EXPECT_NE(errors.release().find("was no history file: it was moved aside to " + history.string()
                  + ".not-a-history and a new one begun."),
        std::string::npos);
    EXPECT_EQ(fileBytes(home.path() / "Gig set.bkp.history.not-a-history"), Bytes({ 'n', 'o', 't', 'e', 's' }));
    EXPECT_NE(runCli(onFile({ "history" })).out.find("   1  "), std::string::npos);
}

// A program killed during its change left the entry it wrote first, with
// the presets as they were, and no end: told as interrupted, and revert
// brings the presets back.
TEST_F(SafetyNetCommands, AChangeWhoseProgramWasKilledIsInterruptedAndCanBeReverted)
{
    ASSERT_EQ(runCli(onFile({ "rename", "5", "Brand new" })).exitCode, 0);
    // The same rename once more, by a program killed after it saved the file.
    HistoryFile history(home.path() / "Gig set.bkp.history");
    HistoryEntry killed = history.read()->entries.at(0);
    killed.end = ChangeEnd::started;
    ASSERT_TRUE(history.append(killed).succeeded());

    const test::CliRun listed = runCli(onFile({ "history" }));
    EXPECT_NE(listed.out.find("   2  "), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("rename          interrupted preset 5"), std::string::npos) << listed.out;
    ASSERT_EQ(runCli(onFile({ "revert", "2" })).exitCode, 0);
    EXPECT_EQ(fileBytes(backup()), original);
}

TEST_F(SafetyNetCommands, HistoryTellsDamageAndListsEveryEntryAfterIt)
{
    for (const char* title : { "One", "Two", "Three" })
        ASSERT_EQ(runCli(onFile({ "rename", "5", title })).exitCode, 0);
    const std::filesystem::path history = home.path() / "Gig set.bkp.history";
    Bytes bytes = fileBytes(history);
    // Inside the first frame, after the file's magic and the frame's head.
    bytes.at(8 + 12 + 40) ^= 0x01;
    writeBytes(history, bytes);

    test::CapturedStandardError errors;
    const test::CliRun listed = runCli(onFile({ "history" }));
    const std::string said = errors.release();
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_NE(said.find("calyra-cli: entries before change 1 could not be read: the history file is damaged at byte 8"),
        std::string::npos)
        << said;
    for (const char* id : { "   1  ", "   2  ", "   3  " })
        EXPECT_NE(listed.out.find(id), std::string::npos) << listed.out;
    ASSERT_EQ(runCli(onFile({ "rename", "6", "Four" })).exitCode, 0);
    EXPECT_NE(runCli(onFile({ "history" })).out.find("   4  "), std::string::npos);
}

// Another program changing the backup file holds its lock; the history is
// read all the same, and no reader ever stops a writer.
TEST_F(SafetyNetCommands, HistoryIsReadWhileAnotherProgramChangesTheFile)
{
    ASSERT_EQ(runCli(onFile({ "rename", "5", "Brand new" })).exitCode, 0);
    std::error_code error;
    const platform::FileLock writer = platform::FileLock::acquire(std::filesystem::canonical(backup()), error);
    ASSERT_FALSE(error) << error.message();
    const test::CliRun listed = runCli(onFile({ "history" }));
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_NE(listed.out.find("rename          completed preset 5"), std::string::npos) << listed.out;
}

TEST_F(SafetyNetCommands, HistorySaysWhenAnAutomaticBackupIsNoLongerThere)
{
    const test::CliRun restored = runCli({ "--simulate", "restore", backup().string() });
    ASSERT_EQ(restored.exitCode, 0);
    const std::filesystem::path automatic = automaticBackupIn(restored.out);
    ASSERT_TRUE(std::filesystem::exists(automatic));
    const std::string listed = "; backup " + automatic.string();
    EXPECT_NE(runCli({ "--simulate", "history" }).out.find(listed + "\n"), std::string::npos);
    std::filesystem::remove(automatic);
    EXPECT_NE(runCli({ "--simulate", "history" }).out.find(listed + " (no longer there)\n"), std::string::npos);
}

} // namespace
} // namespace calyra
