/*
 * Drives a backup file through the same Pedal interface as a real device and compares the bytes on
 * disk with what each operation should have left. The first fixture opens a valid backup through
 * ConnectedFile, runs transfers on it and checks both the file and its folder. The expected bytes
 * start as a copy of the original with only the intended presets replaced, so a stray change
 * anywhere else fails too. The parameterised suite at the end calls openFile directly on things
 * that are not backups and checks that they are refused without a trace.
 */
#include "filepedal/BackupFilePedal.h"

#include "device/DeviceInfo.h"
#include "device/Pedal.h"
#include "platform/FileLock.h"
#include "tests/filepedal/FilePedalBench.h"
#include "tests/support/BackupFileBytes.h"
#include "tests/support/PresetNumbers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::ConnectedFile;
using test::newRecord;
using test::newTitle;
using test::putPreset;
using test::recordIn;
using test::recordSize;
using test::titleIn;
using test::titleSize;

// The test framework builds a new fixture for each test, so every test starts with its own folder
// and an unchanged file.
class BackupFileAsPedal : public ::testing::Test, protected test::BackupFileOnDisk {
protected:
    // Compared with the folder's entries after an operation, this exposes a temporary file that a
    // save left behind.
    std::vector<fs::path> onlyTheFile() const { return { "b.bkp" }; }
    // What the folder holds beside the lock file of the program that has it open.
    std::vector<fs::path> entriesBesideTheLock() const
    {
        std::vector<fs::path> entries = folder.entries();
        // Does nothing when there is no lock file, so the result is the same whether or not one is
        // present.
        entries.erase(
            std::remove(entries.begin(), entries.end(), platform::FileLock::lockFileOf("b.bkp")), entries.end());
        return entries;
    }
};

TEST_F(BackupFileAsPedal, AnswersTheInformationQueriesAsAPedalInItsApplication)
{
    ConnectedFile bench(file);
    DeviceInfo::Reply pedalInfo {};
    DeviceInfo::Reply versionInfo {};

    // Both queries must succeed, and both replies must say that the application is running, since
    // either one can be decoded into a DeviceInfo.
    EXPECT_EQ(bench.pedal->info.getPedalInfo(pedalInfo).result, Status::ok);
    EXPECT_EQ(bench.pedal->info.getFirmwareVersion(versionInfo).result, Status::ok);
    const DeviceInfo info = DeviceInfo::fromReply(pedalInfo);
    EXPECT_FALSE(info.runsBootloader());
    EXPECT_FALSE(DeviceInfo::fromReply(versionInfo).runsBootloader());
    EXPECT_STREQ(info.serialNumber.data(), "BACKUP");
    EXPECT_EQ(bench.filePedal().fileName(), "b.bkp");
}

TEST_F(BackupFileAsPedal, ReadsEveryPresetFromTheFileAndLeavesItAsItWas)
{
    ConnectedFile bench(file);
    ReadAllImage all {};
    ASSERT_EQ(bench.presets().readAllPresets(all), Status::ok);
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
        SCOPED_TRACE(preset);
        // The image of all presets keeps records and titles at separate offsets, so the two are
        // located and compared on their own.
        const auto record = all.begin() + PresetImageLayout::readAllBlockOffset(preset);
        const auto title = all.begin() + PresetImageLayout::readAllTitleOffset(preset);
        EXPECT_EQ(Bytes(record, record + recordSize), recordIn(original, preset));
        EXPECT_EQ(Bytes(title, title + titleSize), titleIn(original, preset));
    }

    // The first and last presets are the ends of the range, where a wrong offset would run outside
    // the preset area. In this smaller image the title follows the record directly and fills the
    // rest.
    for (int preset : { 0, test::lastPreset }) {
        SCOPED_TRACE(preset);
        OnePresetImage one {};
        ASSERT_EQ(bench.presets().readOnePreset(preset, one), Status::ok);
        EXPECT_EQ(Bytes(one.begin(), one.begin() + recordSize), recordIn(original, preset));
        EXPECT_EQ(Bytes(one.begin() + recordSize, one.end()), titleIn(original, preset));
    }
    // Reading must not cause a save: the file is still identical, byte for byte.
    EXPECT_EQ(onDisk(), original);
    EXPECT_EQ(entriesBesideTheLock(), onlyTheFile());
}

TEST_F(BackupFileAsPedal, WritingOnePresetSavesOnlyItsRecordAndTitle)
{
    ConnectedFile bench(file);
    const Bytes record = newRecord();

    ASSERT_EQ(bench.presets().writeOnePreset(3, record.data(), newTitle.data()), Status::ok);

    // Built from the original rather than from what was read back, so a write that spills into a
    // neighbouring preset shows as a difference.
    Bytes expected = original;
    putPreset(expected, 3, record.data(), newTitle.data());
    EXPECT_EQ(onDisk(), expected);
    EXPECT_EQ(entriesBesideTheLock(), onlyTheFile());
    EXPECT_TRUE(bench.filePedal().lastSaveOutcome().succeeded());
    // The file and the pedal's own answer are checked separately: a save could reach the disk
    // while later reads still return the old preset.
    OnePresetImage readBack {};
    ASSERT_EQ(bench.presets().readOnePreset(3, readBack), Status::ok);
    EXPECT_EQ(Bytes(readBack.begin(), readBack.begin() + recordSize), record);
}

TEST_F(BackupFileAsPedal, ASwapExchangesTwoPresetsAndKeepsEveryOtherByte)
{
    ConnectedFile bench(file);
    OnePresetImage three {};
    OnePresetImage seven {};
    // Both presets must be read before the first write, which overwrites preset 3. Read
    // afterwards, its old content would be gone and both places would end up with preset 7.
    ASSERT_EQ(bench.presets().readOnePreset(3, three), Status::ok);
    ASSERT_EQ(bench.presets().readOnePreset(7, seven), Status::ok);

    const std::size_t title = PresetImageLayout::onePresetTitleOffset;
    ASSERT_EQ(bench.presets().writeOnePreset(3, seven.data(), seven.data() + title), Status::ok);
    ASSERT_EQ(bench.presets().writeOnePreset(7, three.data(), three.data() + title), Status::ok);

    Bytes expected = original;
    putPreset(expected, 3, seven.data(), seven.data() + title);
    putPreset(expected, 7, three.data(), three.data() + title);
    EXPECT_EQ(onDisk(), expected);
    // Guards the test itself: if presets 3 and 7 held the same record, a swap that did nothing
    // would pass as well.
    EXPECT_NE(recordIn(expected, 3), recordIn(original, 3));
    EXPECT_EQ(entriesBesideTheLock(), onlyTheFile());
}

// A restore into the file: every record and title is replaced, every other
// byte of the file is the file's own.
TEST_F(BackupFileAsPedal, WritingAllPresetsKeepsTheUnusedBytesAndTitlePadding)
{
    ConnectedFile bench(file);
    const Bytes other = test::backupFileBytes(7);
    SlotImage body {};
    // The body to restore begins after the magic, so that is skipped. std::copy checks no bounds,
    // so the body must have room for the rest of the file.
    std::copy(other.begin() + BackupLayout::magicSize, other.end(), body.begin());

    ASSERT_EQ(bench.presets().writeAllPresets(body), Status::ok);

    Bytes expected = original;
    // Only records and titles are taken from the other backup. Copying that file whole would also
    // bring its unused bytes, which the restore must not do.
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset)
        putPreset(expected, preset, recordIn(other, preset).data(), titleIn(other, preset).data());
    EXPECT_EQ(onDisk(), expected);
    EXPECT_EQ(entriesBesideTheLock(), onlyTheFile());
}

TEST_F(BackupFileAsPedal, NeverRestartsIntoTheBootloader)
{
    ConnectedFile bench(file);

    // The refusal reaches the caller as a failed transport, and the reason is read from the file
    // pedal right after it.
    EXPECT_EQ(bench.pedal->link.sendMessage(protocol::MSG_ENTER_BOOTLOADER), Status::transportFailure);
    EXPECT_STREQ(
        bench.filePedal().lastError(), "A backup file stands in for the pedal: it never restarts into its bootloader.");
    // An ordinary message still succeeds, which shows that the refusal concerns the bootloader
    // request and did not break the link.
    EXPECT_EQ(bench.pedal->link.sendMessage(protocol::MSG_PRESETS_RESTORED), Status::ok);
    EXPECT_EQ(bench.pedal->flash.eraseMcuApplication(1), Status::transportFailure);

    // After the refused requests the pedal must still answer as a running application, with the
    // file unchanged.
    DeviceInfo::Reply reply {};
    ASSERT_EQ(bench.pedal->info.getPedalInfo(reply).result, Status::ok);
    EXPECT_FALSE(DeviceInfo::fromReply(reply).runsBootloader());
    EXPECT_EQ(onDisk(), original);
}

// One thing that must not open as a backup. It is made by a function because the parameters are
// created before the fixture, and so before the folder they are written to.
struct NotABackup {
    const char* name;
    // Lays the file down in `folder` and returns its path.
    std::function<fs::path(const test::ScratchFolder& folder)> make;
};

// Found by the test framework through the type's namespace, so it has to stay beside the struct.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const NotABackup& refused, std::ostream* out)
{
    *out << refused.name;
}

// Reads exactly magicSize characters, so the given text must be at least that long. The rest stays
// a valid backup, leaving the magic as the only fault.
Bytes withMagic(const char* magic)
{
    Bytes bytes = test::backupFileBytes();
    std::copy_n(magic, BackupLayout::magicSize, bytes.begin());
    return bytes;
}

// A smaller size cuts bytes off the end and a larger one appends 0x20, while the magic at the
// front stays valid.
Bytes resized(std::size_t sizeBytes)
{
    Bytes bytes = test::backupFileBytes();
    bytes.resize(sizeBytes, 0x20);
    return bytes;
}

class NotABackupFile : public ::testing::TestWithParam<NotABackup> {
protected:
    test::ScratchFolder folder;
};

TEST_P(NotABackupFile, IsRefusedAndLeftUntouched)
{
    const fs::path file = GetParam().make(folder);
    // A folder or a missing path has no bytes to compare, so content is read only for a regular
    // file. The list of entries covers the other cases.
    const bool regular = fs::is_regular_file(file);
    const Bytes before = regular ? test::ScratchFolder::read(file) : Bytes {};
    const auto entriesBefore = folder.entries();

    const auto opened = BackupFilePedal::openFile(file);

    EXPECT_EQ(opened.outcome().statusNow(), Status::badFile);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the file's path.
    EXPECT_EQ(opened.outcome().context().rfind(file.string() + ": ", 0), 0u) << opened.outcome().context();
    EXPECT_EQ(opened.value(), nullptr);
    // Catches a lock file left behind by the refused opening, and a missing file that the attempt
    // created.
    EXPECT_EQ(folder.entries(), entriesBefore);
    if (regular) {
        EXPECT_EQ(test::ScratchFolder::read(file), before);
    }
}

// The sizes one byte either side of the right one show that the length must match exactly. Each
// name becomes part of a test name, so it must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Files, NotABackupFile,
    ::testing::Values(
        NotABackup { "OneByteShort",
            [](const test::ScratchFolder& f) { return f.write("short.bkp", resized(BackupLayout::fileSize - 1)); } },
        NotABackup { "OneByteLong",
            [](const test::ScratchFolder& f) { return f.write("long.bkp", resized(BackupLayout::fileSize + 1)); } },
        NotABackup { "Empty", [](const test::ScratchFolder& f) { return f.write("empty.bkp", {}); } },
        NotABackup { "LowerCaseMagic",
            [](const test::ScratchFolder& f) { return f.write("lower.bkp", withMagic("vlmr_backup")); } },
        NotABackup { "AFolder",
            [](const test::ScratchFolder& f) {
                fs::create_directory(f.path() / "folder.bkp");
                return f.path() / "folder.bkp";
            } },
        NotABackup { "Missing", [](const test::ScratchFolder& f) { return f.path() / "missing.bkp"; } }),
    [](const ::testing::TestParamInfo<NotABackup>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
