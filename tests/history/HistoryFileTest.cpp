/*
 * Runs the change history against real files: entries are appended, amended and read back through
 * HistoryFile, and between those calls the tests cut, alter, delete or replace what lies on the
 * disk. The usual path is renameOf to build an entry, append to give it an id, then read and idsOf
 * to see which entries survived and in what order. The state under test is on the disk, not in the
 * object: the current file, the older one it turns into when full, the last id given and the bytes
 * cut off, each kept beside it.
 */
#include "history/HistoryFile.h"
#include "device/PedalGeometry.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace calyra {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::fileBytes;
using test::writeBytes;

// Leaves the id alone, because append sets it in the caller's entry. Title and record are filled
// from the preset number, so a mixed-up entry shows in its bytes: preset 2 gives a title of 'C'
// and a record of twos.
HistoryEntry renameOf(int preset)
{
    HistoryEntry entry;
    entry.serial = "A1B2C3";
    entry.operation = ChangeKind::rename;
    PresetBefore before;
    before.number = preset;
    before.title.fill(static_cast<std::uint8_t>('A' + preset));
    before.record.fill(static_cast<std::uint8_t>(preset));
    entry.presets.push_back(before);
    return entry;
}

// Keeps the order of the reading, newest first, so a comparison checks order as well as presence.
// It reads through the result without asking whether it succeeded, so a test that could hold a
// failed reading has to assert that first.
std::vector<std::uint64_t> idsOf(const Expected<HistoryFile::Reading>& reading)
{
    std::vector<std::uint64_t> ids;
    for (const HistoryEntry& entry : reading->entries)
        ids.push_back(entry.id);
    return ids;
}

// The folder has to stay declared before the history: members are initialised in declaration
// order, and the history's path is built from the folder's.
class HistoryFileTest : public ::testing::Test {
protected:
    test::TemporaryFolder folder;
    // In a folder not made yet: the first entry makes it.
    HistoryFile history { folder.path / "history" / "A1B2C3.history" };

    // The remainder keeps the preset number below the pedal's preset count, since the codec
    // refuses an entry with a number beyond the last. A failed ASSERT here leaves this helper
    // only; the test that called it runs on.
    void appendRenames(int count)
    {
        for (int i = 0; i < count; ++i) {
            HistoryEntry entry = renameOf(i % PedalGeometry::presetCount);
            ASSERT_TRUE(history.append(entry).succeeded());
        }
    }
};

// A missing file has to count as success with no entries, not as an error, because it is the state
// of a pedal that has not been changed yet.
TEST_F(HistoryFileTest, NoFileIsAnEmptyHistory)
{
    const Expected<HistoryFile::Reading> reading = history.read();
    EXPECT_TRUE(reading.succeeded());
    EXPECT_TRUE(reading->entries.empty());
}

// The third rename is of preset 2, as the loop counts from 0, so id 3 at the front goes with
// preset number 2.
TEST_F(HistoryFileTest, EntriesComeBackNewestFirstWithIdsCountingUp)
{
    appendRenames(3);
    const Expected<HistoryFile::Reading> reading = history.read();
    ASSERT_TRUE(reading.succeeded());
    EXPECT_EQ(idsOf(reading), (std::vector<std::uint64_t> { 3, 2, 1 }));
    EXPECT_EQ(reading->entries.front().presets.at(0).number, 2);
    EXPECT_EQ(reading->entries.front().presets.at(0).record, renameOf(2).presets[0].record);
}

// A crash while the last entry was written leaves part of it: its frame
// cut anywhere, from the magic to the last byte of the CRC.
class TornLastEntry : public HistoryFileTest, public ::testing::WithParamInterface<std::size_t> { };

// The values are how many bytes of the third frame reach the disk. They have to stay below the
// size of a whole rename frame, or nothing would be torn; the test asserts this. The suffix turns
// a bare number into a readable test name, such as 5BytesWritten.
INSTANTIATE_TEST_SUITE_P(HistoryFile, TornLastEntry, ::testing::Values(1, 3, 5, 8, 100, 140, 143),
    [](const auto& caseInfo) { return std::to_string(caseInfo.param) + "BytesWritten"; });

// The length of the file after two entries marks where the third frame begins, so the cut can be
// placed inside that frame without knowing its layout. The reading before the next append shows
// that a torn end is passed over without any repair, and the append then has to remove it, or the
// new frame would follow half of an old one.
TEST_P(TornLastEntry, IsIgnoredOnReadingAndCutOffBeforeTheNext)
{
    appendRenames(2);
    const Bytes two = fileBytes(history.path());
    appendRenames(1);
    Bytes torn = fileBytes(history.path());
    ASSERT_LT(two.size() + GetParam(), torn.size());
    torn.resize(two.size() + GetParam());
    writeBytes(history.path(), torn);

    EXPECT_EQ(idsOf(history.read()), (std::vector<std::uint64_t> { 2, 1 }));
    appendRenames(1);
    const Expected<HistoryFile::Reading> reading = history.read();
    EXPECT_TRUE(reading.succeeded());
    // Id 3 was given to the torn entry: it is never given again.
    EXPECT_EQ(idsOf(reading), (std::vector<std::uint64_t> { 4, 2, 1 }));
    EXPECT_TRUE(reading->damage.empty());
    // The bytes cut off are kept aside, not lost.
    EXPECT_EQ(fileBytes(history.damagedPath()).size(), GetParam());
}

// One byte changed inside a whole frame: that entry is not taken, every
// other one is, the damage is told, and it stays in the file for good.
struct DamagedFrame {
    // Entries count from 1, oldest first, and the byte counts from 0 at the start of that entry's
    // frame. The last field is just the beginning of the expected message; the test adds the
    // position and the path.
    const char* name;
    int entry;
    std::size_t byteInFrame;
    std::vector<std::uint64_t> idsLeft;
    const char* told;
};

void PrintTo(const DamagedFrame& damaged, std::ostream* out)
{
    *out << damaged.name;
}

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class OneDamagedByte : public HistoryFileTest, public ::testing::WithParamInterface<DamagedFrame> { };

// The message names the nearest readable neighbours, as the damaged entry's own id cannot be
// trusted. Entry 3 lies between changes 2 and 4, entry 1 has just a later neighbour and entry 7
// just an earlier one.
INSTANTIATE_TEST_SUITE_P(HistoryFile, OneDamagedByte,
    ::testing::Values(DamagedFrame { "InTheFirstEntrysTitle", 1, 60, { 7, 6, 5, 4, 3, 2 }, "entries before change 2" },
        DamagedFrame { "InTheThirdEntrysMarker", 3, 1, { 7, 6, 5, 4, 2, 1 }, "entries between change 2 and change 4" },
        DamagedFrame {
            "InTheThirdEntrysRecord", 3, 100, { 7, 6, 5, 4, 2, 1 }, "entries between change 2 and change 4" },
        DamagedFrame { "InTheThirdEntrysCrc", 3, 142, { 7, 6, 5, 4, 2, 1 }, "entries between change 2 and change 4" },
        DamagedFrame { "InTheLastEntrysRecord", 7, 100, { 6, 5, 4, 3, 2, 1 }, "entries after change 6" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_P(OneDamagedByte, HidesOnlyItsEntryIsToldAndNeverCostsAnId)
{
    appendRenames(7);
    Bytes bytes = fileBytes(history.path());
    // Every rename frame is the same size: magic, then 7 frames.
    const std::size_t frameSize = (bytes.size() - 8) / 7;
    // The first 8 bytes are the magic, so entry 1 starts at byte 8 and entry 3 at 8 plus two
    // frames. The damage is reported at the start of the frame, not at the changed byte, so this
    // value is also the one expected in the message.
    const std::size_t damagedAt = 8 + frameSize * static_cast<std::size_t>(GetParam().entry - 1);
    // Flipping one bit is sure to change the byte, whatever it held; writing a fixed value could
    // match what was there and damage nothing.
    bytes.at(damagedAt + GetParam().byteInFrame) ^= 0x20;
    writeBytes(history.path(), bytes);

    Expected<HistoryFile::Reading> reading = history.read();
    EXPECT_TRUE(reading.succeeded());
    EXPECT_EQ(idsOf(reading), GetParam().idsLeft);
    ASSERT_EQ(reading->damage.size(), 1u);
    EXPECT_EQ(reading->damage.front(),
        std::string(GetParam().told) + " could not be read: the history file is damaged at byte "
            + std::to_string(damagedAt) + " (" + history.path().string() + ")");

    // The next id is 8 in each case, even when entry 7 is the damaged one and 6 is the newest that
    // can be read. Unlike a torn end, a damaged whole frame is not cut off: the old bytes must
    // remain an unchanged beginning of the longer file.
    appendRenames(1);
    reading = history.read();
    std::vector<std::uint64_t> afterAppend = GetParam().idsLeft;
    afterAppend.insert(afterAppend.begin(), 8);
    EXPECT_EQ(idsOf(reading), afterAppend);
    EXPECT_EQ(reading->damage.size(), 1u);
    const Bytes afterwards = fileBytes(history.path());
    ASSERT_GT(afterwards.size(), bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), afterwards.begin()));
}

// With a limit of 3 the fourth append turns the full file into the older one and starts a new file
// with id 4. Once that file is gone the older one ends at 3, so an id of 5 can come only from the
// number kept beside them.
TEST_F(HistoryFileTest, IdsFollowTheOlderFileWhenTheCurrentOneIsLost)
{
    HistoryFile bounded(folder.path / "bounded.history", 3);
    for (int i = 0; i < 4; ++i) {
        HistoryEntry entry = renameOf(i);
        ASSERT_TRUE(bounded.append(entry).succeeded());
    }
    // A crash between the turn of the files and the append, or a user's
    // hand: the file is gone and the older one holds 1 to 3.
    std::filesystem::remove(bounded.path());
    HistoryEntry entry = renameOf(9);
    ASSERT_TRUE(bounded.append(entry).succeeded());
    EXPECT_EQ(entry.id, 5u);
    // Both files gone: the id kept beside them still counts on.
    std::filesystem::remove(bounded.path());
    std::filesystem::remove(bounded.olderPath());
    // The same entry is appended again while it still carries id 5. Append replaces an id that is
    // already set, so an entry can be reused without clearing it.
    ASSERT_TRUE(bounded.append(entry).succeeded());
    EXPECT_EQ(entry.id, 6u);
}

// A history kept before the newest id was written beside it has only its two
// files to count from: when the current one is lost, the older one's newest
// id is the last one given.
TEST_F(HistoryFileTest, WithoutTheKeptIdTheOlderFileStillCounts)
{
    HistoryFile bounded(folder.path / "bounded.history", 3);
    for (int i = 0; i < 3; ++i) {
        HistoryEntry entry = renameOf(i);
        ASSERT_TRUE(bounded.append(entry).succeeded());
    }
    // This append gets id 4 and turns the files, leaving 1 to 3 in the older one. With the current
    // file and the kept id both removed, nothing on the disk remembers 4, so it is given a second
    // time.
    HistoryEntry turned = renameOf(3);
    ASSERT_TRUE(bounded.append(turned).succeeded());
    std::filesystem::remove(bounded.path());
    std::filesystem::remove(bounded.path().string() + ".last-id");
    HistoryEntry entry = renameOf(9);
    ASSERT_TRUE(bounded.append(entry).succeeded());
    EXPECT_EQ(entry.id, 4u);
}

// The amend finds its entry by the id that append stored in started, so the same object has to be
// passed on. The result takes the place of the start, not a new place at the front: the order
// stays 2, 1 although entry 1 was written last. The entry left at started is the one shown as
// interrupted.
TEST_F(HistoryFileTest, TheEndOfAChangeStandsForItsStart)
{
    HistoryEntry started = renameOf(4);
    started.end = ChangeEnd::started;
    ASSERT_TRUE(history.append(started).succeeded());
    HistoryEntry interrupted = renameOf(5);
    interrupted.end = ChangeEnd::started;
    ASSERT_TRUE(history.append(interrupted).succeeded());
    started.end = ChangeEnd::failed;
    started.endDetail = "writing preset 5";
    ASSERT_TRUE(history.amend(started).succeeded());

    const Expected<HistoryFile::Reading> reading = history.read();
    ASSERT_EQ(idsOf(reading), (std::vector<std::uint64_t> { 2, 1 }));
    EXPECT_EQ(reading->entries[0].end, ChangeEnd::started);
    EXPECT_EQ(changeEndWord(reading->entries[0].end), "interrupted");
    EXPECT_EQ(reading->entries[1].end, ChangeEnd::failed);
    EXPECT_EQ(reading->entries[1].endDetail, "writing preset 5");
    EXPECT_EQ(reading->entries[1].presets.at(0).record, renameOf(4).presets[0].record);
}

// Works on a copy because the append at the end writes to the file, and the sample has to stay as
// it was for the next run.
TEST_F(HistoryFileTest, AHistoryWrittenBeforeChangesWereStartedStillReadsAndCountsOn)
{
    const std::filesystem::path old = folder.path / "old.history";
    std::filesystem::copy_file(
        std::filesystem::path(CALYRA_TEST_DATA_DIR) / "written-before-entries-were-started.history", old);
    HistoryFile oldHistory(old);
    Expected<HistoryFile::Reading> reading = oldHistory.read();
    ASSERT_TRUE(reading.succeeded());
    ASSERT_EQ(idsOf(reading), (std::vector<std::uint64_t> { 2, 1 }));
    EXPECT_EQ(reading->entries[0].end, ChangeEnd::failed);
    EXPECT_EQ(reading->entries[0].endDetail, "writing preset 6");
    EXPECT_EQ(reading->entries[1].operation, ChangeKind::rename);
    EXPECT_EQ(reading->entries[1].presets.at(0).number, 2);
    HistoryEntry entry = renameOf(1);
    ASSERT_TRUE(oldHistory.append(entry).succeeded());
    EXPECT_EQ(entry.id, 3u);
}

// Two programs change the same pedal at once: each has its own open file,
// as two threads with a history each do here.
TEST_F(HistoryFileTest, TwoWritersAtOnceNeverShareAnId)
{
    constexpr int appendsEach = 40;
    // Each thread opens its own HistoryFile, so no lock inside one object could keep them apart;
    // the exclusion has to work through the file system. Reading the last id and writing the entry
    // must be one step, or both writers could take the same number.
    auto writer = [this] {
        HistoryFile own(history.path());
        for (int i = 0; i < appendsEach; ++i) {
            HistoryEntry entry = renameOf(i % PedalGeometry::presetCount);
            EXPECT_TRUE(own.append(entry).succeeded());
        }
    };
    std::thread first(writer);
    std::thread second(writer);
    first.join();
    second.join();
    const Expected<HistoryFile::Reading> reading = history.read();
    const std::vector<std::uint64_t> ids = idsOf(reading);
    EXPECT_EQ(ids.size(), 2u * appendsEach);
    // The list has 80 ids if no append was lost, and the set still has 80 if none was given twice.
    EXPECT_EQ(std::set<std::uint64_t>(ids.begin(), ids.end()).size(), 2u * appendsEach);
    EXPECT_TRUE(reading->damage.empty());
}

// The three bytes are the beginning of the magic, as a crash during the first write would leave
// them. They are treated as a history not yet begun, in contrast to a file whose bytes differ from
// the magic.
TEST_F(HistoryFileTest, AFileCutInsideItsFirstBytesIsAnEmptyHistoryAndBeginsAgain)
{
    writeBytes(folder.path / "short.history", { 'C', 'L', 'Y' });
    HistoryFile shortFile(folder.path / "short.history");
    EXPECT_TRUE(shortFile.read()->entries.empty());
    HistoryEntry entry = renameOf(1);
    ASSERT_TRUE(shortFile.append(entry).succeeded());
    EXPECT_EQ(idsOf(shortFile.read()), (std::vector<std::uint64_t> { 1 }));
}

// Append alone refuses a foreign file and leaves it byte for byte; moving it out of the way is the
// work of prepare.
TEST_F(HistoryFileTest, AFileThatIsNoHistoryIsRefusedAndNeverWritten)
{
    const Bytes notes = { 'm', 'y', ' ', 'n', 'o', 't', 'e', 's', '\n' };
    writeBytes(folder.path / "notes.history", notes);
    HistoryFile other(folder.path / "notes.history");
    EXPECT_EQ(other.read().outcome().statusNow(), Status::badFile);
    HistoryEntry entry = renameOf(1);
    EXPECT_EQ(other.append(entry).statusNow(), Status::fileWriteFailed);
    EXPECT_EQ(fileBytes(folder.path / "notes.history"), notes);
}

// The bound at ten entries instead of the thousand kept for every pedal:
// the same turns of the files, in a hundredth of the appends.
TEST_F(HistoryFileTest, KeepsTheNewestEntriesAndLetsTheOlderOnesGo)
{
    HistoryFile bounded(folder.path / "bounded.history", 10);
    for (int i = 0; i < 25; ++i) {
        HistoryEntry entry = renameOf(i);
        ASSERT_TRUE(bounded.append(entry).succeeded());
    }
    // The reading joins both files but stops at the limit: five entries from the current file and
    // the newest five of the ten in the older one, ids 25 down to 16.
    const Expected<HistoryFile::Reading> reading = bounded.read();
    ASSERT_EQ(reading->entries.size(), 10u);
    EXPECT_EQ(reading->entries.front().id, 25u);
    EXPECT_EQ(reading->entries.back().id, 16u);
    // On the disk: entries 11 to 20 in the older file, 21 to 25 in the file.
    const Expected<HistoryFile::Reading> older = HistoryFile(bounded.olderPath()).read();
    EXPECT_EQ(older->entries.size(), 10u);
    EXPECT_EQ(older->entries.back().id, 11u);
}

// After prepare the same object can append at once, and ids begin at 1, as the moved file gave
// none.
TEST_F(HistoryFileTest, AFileThatIsNoHistoryIsMovedAsideBeforeAChangeAndANewOneBegins)
{
    const Bytes notes = { 'm', 'y', ' ', 'n', 'o', 't', 'e', 's', '\n' };
    writeBytes(folder.path / "notes.history", notes);
    HistoryFile other(folder.path / "notes.history");
    const HistoryFile::Readiness readiness = other.prepare();
    ASSERT_TRUE(readiness.outcome.succeeded()) << readiness.outcome.context();
    EXPECT_EQ(readiness.movedAside, folder.path / "notes.history.not-a-history");
    EXPECT_EQ(fileBytes(readiness.movedAside), notes);
    HistoryEntry entry = renameOf(1);
    ASSERT_TRUE(other.append(entry).succeeded());
    EXPECT_EQ(idsOf(other.read()), (std::vector<std::uint64_t> { 1 }));
}

// What stands where the history should be, and what is moved aside to let
// the next entry be written.
struct Obstacle {
    // The culprit is relative to the temporary folder and may lie above the history itself, when a
    // parent is what blocks it.
    const char* name;
    void (*make)(const std::filesystem::path& history);
    const char* culpritBelowFolder;
};

void PrintTo(const Obstacle& obstacle, std::ostream* out)
{
    *out << obstacle.name;
}

class HistoryInTheWay : public ::testing::TestWithParam<Obstacle> { };

// Windows has no named pipes or links a test may make as any user: those
// two stand in the way on the other systems only.
std::vector<Obstacle> obstacles()
{
    std::vector<Obstacle> all { Obstacle { "AFolder",
                                    [](const auto& file) { std::filesystem::create_directories(file); },
                                    "data/history/A1.history" },
        Obstacle { "LargerThanAnyHistory",
            [](const auto& file) {
                // The magic is right, so the size of 200,000,000 bytes is the sole ground for
                // refusal.
                writeBytes(file, { 'C', 'L', 'Y', 'H', 'I', 'S', 'T', '1' });
                std::filesystem::resize_file(file, 200'000'000);
            },
            "data/history/A1.history" },
        Obstacle { "ItsFolderAFile",
            [](const auto& file) {
                std::filesystem::remove(file.parent_path());
                writeBytes(file.parent_path(), { 'x' });
            },
            "data/history" },
        Obstacle { "TheDataFolderAFile",
            [](const auto& file) {
                // The data folder holds the history folder by now, and remove fails on a folder
                // that is not empty, so this case needs remove_all.
                std::filesystem::remove_all(file.parent_path().parent_path());
                writeBytes(file.parent_path().parent_path(), { 'x' });
            },
            "data" } };
#ifndef _WIN32
    // A plain open of a pipe can wait for its other end, and a check that follows links sees
    // nothing at a dangling one, so both have to be recognised before the history is opened.
    all.push_back({ "ANamedPipe", [](const auto& file) { ::mkfifo(file.c_str(), 0644); }, "data/history/A1.history" });
    all.push_back(
        { "ADanglingLink", [](const auto& file) { std::filesystem::create_symlink(file.parent_path() / "gone", file); },
            "data/history/A1.history" });
#endif
    return all;
}

INSTANTIATE_TEST_SUITE_P(HistoryFile, HistoryInTheWay, ::testing::ValuesIn(obstacles()),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// These obstacles are not moved by prepare, which names the outermost path to move instead. The
// message has to fit on one line, and make_preferred gives the expected path the separators of the
// system.
TEST_P(HistoryInTheWay, IsRefusedBeforeAChangeWithWhatToMoveAside)
{
    test::TemporaryFolder folder;
    const std::filesystem::path file = folder.path / "data" / "history" / "A1.history";
    std::filesystem::create_directories(file.parent_path());
    GetParam().make(file);
    const HistoryFile::Readiness readiness = HistoryFile(file).prepare();
    EXPECT_EQ(readiness.outcome.statusNow(), Status::fileWriteFailed);
    const std::string& words = readiness.outcome.context();
    EXPECT_EQ(words.find('\n'), std::string::npos);
    EXPECT_NE(words.find("the history " + file.string() + " cannot be written ("), std::string::npos) << words;
    EXPECT_NE(
        words.find("; move " + (folder.path / GetParam().culpritBelowFolder).make_preferred().string() + " aside"),
        std::string::npos)
        << words;
}

} // namespace
} // namespace calyra
