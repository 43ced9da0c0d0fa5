#include "filepedal/BackupFilePedal.h"

#include "device/PassThroughTransport.h"
#include "device/Pedal.h"
#include "platform/FileLock.h"
#include "tests/filepedal/FilePedalBench.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

// How the backup file in the pedal's place is saved: once per operation,
// for one program at a time, and never where no one may write it.
namespace calyra {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::newRecord;
using test::newTitle;
using test::putPreset;
using test::recordIn;
using test::titleIn;

// Passes everything to the file pedal and looks at the file on the disk
// after each report the link sends: it must not change until the
// operation ends.
class WatchedFile final : public PassThroughTransport {
public:
    WatchedFile(BackupFilePedal& watchedPedal, Bytes originalBytes)
        : PassThroughTransport(watchedPedal)
        , file(watchedPedal)
        , original(std::move(originalBytes))
    {
    }

    int write(const std::uint8_t* report, std::size_t length) override
    {
        const int written = inner.write(report, length);
        if (test::ScratchFolder::read(file.file()) != original)
            ++exchangesThatChangedTheFile;
        return written;
    }

    int exchangesThatChangedTheFile = 0;

private:
    const BackupFilePedal& file;
    const Bytes original;
};

struct Operation {
    const char* name;
    // Runs the operation; returns the link's result.
    std::function<Status(Pedal& pedal)> run;
    // What the file holds after it.
    std::function<Bytes(const Bytes& original)> expected;
};

void PrintTo(const Operation& operation, std::ostream* out)
{
    *out << operation.name;
}

const Bytes record = newRecord();
const Bytes restored = test::backupFileBytes(7);

const Operation operations[] = {
    { "WriteOnePreset", [](Pedal& pedal) { return pedal.presets.writeOnePreset(3, record.data(), newTitle.data()); },
        [](const Bytes& original) {
            Bytes expected = original;
            putPreset(expected, 3, record.data(), newTitle.data());
            return expected;
        } },
    { "RestoreAllPresets",
        [](Pedal& pedal) {
            SlotImage body {};
            std::copy(restored.begin() + BackupLayout::magicSize, restored.end(), body.begin());
            return pedal.presets.writeAllPresets(body);
        },
        [](const Bytes& original) {
            Bytes expected = original;
            for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset)
                putPreset(expected, preset, recordIn(restored, preset).data(), titleIn(restored, preset).data());
            return expected;
        } },
    { "SwapTwoPresets",
        [](Pedal& pedal) {
            OnePresetImage three {};
            OnePresetImage seven {};
            pedal.presets.readOnePreset(3, three);
            pedal.presets.readOnePreset(7, seven);
            const std::size_t title = PresetImageLayout::onePresetTitleOffset;
            pedal.link.beginChanges();
            pedal.presets.writeOnePreset(3, seven.data(), seven.data() + title);
            pedal.presets.writeOnePreset(7, three.data(), three.data() + title);
            return pedal.link.endChanges(Status::ok);
        },
        [](const Bytes& original) {
            Bytes expected = original;
            putPreset(expected, 3, recordIn(original, 7).data(), titleIn(original, 7).data());
            putPreset(expected, 7, recordIn(original, 3).data(), titleIn(original, 3).data());
            return expected;
        } },
};

class OperationOnTheFile : public ::testing::TestWithParam<Operation>, protected test::BackupFileOnDisk { };

// A program killed between two exchanges leaves the file as it was, never
// a preset half new and half old.
TEST_P(OperationOnTheFile, ChangesTheFileOnlyWhenItEnds)
{
    const auto opened = BackupFilePedal::openFile(file);
    ASSERT_TRUE(opened.succeeded()) << opened.outcome().context();
    WatchedFile watched(*opened.value(), original);
    test::RecordingDiagnostics diagnostics;
    {
        Pedal pedal(watched, diagnostics);
        ASSERT_EQ(pedal.link.openDevice(), PedalOpening::opened);

        EXPECT_EQ(GetParam().run(pedal), Status::ok);

        EXPECT_EQ(watched.exchangesThatChangedTheFile, 0);
        EXPECT_EQ(onDisk(), GetParam().expected(original));
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, OperationOnTheFile, ::testing::ValuesIn(operations),
    [](const ::testing::TestParamInfo<Operation>& operationInfo) { return std::string(operationInfo.param.name); });

class BackupFileSaving : public ::testing::Test, protected test::BackupFileOnDisk { };

TEST_F(BackupFileSaving, ASecondProgramIsRefusedWhileTheFirstHasTheFileOpen)
{
    {
        test::ConnectedFile first(file);

        const auto second = BackupFilePedal::openFile(file);

        EXPECT_EQ(second.outcome().statusNow(), Status::inUse);
        EXPECT_EQ(second.outcome().context(),
            file.string() + " is in use by another Calyra program: close it there first, so that no change is lost");
        EXPECT_EQ(second.value(), nullptr);
    }
    EXPECT_TRUE(BackupFilePedal::openFile(file).succeeded());
    EXPECT_EQ(folder.entries(), std::vector<fs::path> { "b.bkp" });
}

// The lock comes before the first byte is read: bytes read before it could
// be older than what the program holding it is about to save, and a change
// made on them would undo that save without a word. Here the holder's file
// is, for a moment, not even a backup: the second program never sees it.
TEST_F(BackupFileSaving, ASecondProgramTakesTheLockBeforeItReadsAByte)
{
    test::ConnectedFile first(file);
    folder.write("b.bkp", Bytes(10, 0));

    const auto second = BackupFilePedal::openFile(file);

    EXPECT_EQ(second.outcome().statusNow(), Status::inUse) << second.outcome().context();
}

// A program that only reads (the history's listing) takes no lock: it waits
// for no change and stops none, and it may change nothing itself.
TEST_F(BackupFileSaving, AProgramThatOnlyReadsOpensTheFileWhileAnotherChangesIt)
{
    test::ConnectedFile first(file);
    const auto reader = BackupFilePedal::openFile(file, BackupFilePedal::Access::readingOnly);
    ASSERT_TRUE(reader.succeeded()) << reader.outcome().context();
    EXPECT_TRUE(reader.value()->readOnly());
    EXPECT_EQ(first.presets().writeOnePreset(5, record.data(), newTitle.data()), Status::ok);
}

// Root may write any file: the file's own mode says it is not to be changed.
TEST_F(BackupFileSaving, AWriteProtectedFileOpensForReadingAndRefusesEveryChange)
{
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    test::ConnectedFile bench(file);
    ASSERT_TRUE(bench.filePedal().readOnly());

    OnePresetImage five {};
    EXPECT_EQ(bench.presets().readOnePreset(5, five), Status::ok);
    EXPECT_EQ(Bytes(five.begin(), five.begin() + test::recordSize), recordIn(original, 5));
    EXPECT_EQ(bench.presets().writeOnePreset(5, record.data(), newTitle.data()), Status::fileWriteFailed);

    EXPECT_EQ(bench.pedal->link.lastSaveFailure().context(),
        file.string() + " is write-protected: it is opened for reading only and no change is saved");
    EXPECT_EQ(bench.pedal->link.lastSaveFailure().statusNow(), Status::fileWriteFailed);
    EXPECT_EQ(onDisk(), original);
    EXPECT_EQ(bench.presets().readOnePreset(5, five), Status::ok);
    EXPECT_EQ(Bytes(five.begin(), five.begin() + test::recordSize), recordIn(original, 5));
    // Reading only, it keeps no other program away.
    EXPECT_TRUE(BackupFilePedal::openFile(file).succeeded());
}

} // namespace
} // namespace calyra
