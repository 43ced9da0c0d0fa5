#include "history/HistoryFile.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace calyra {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::filesystem::path& file, const Bytes& bytes)
{
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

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

std::vector<std::uint64_t> idsOf(const HistoryFile::Reading& reading)
{
    std::vector<std::uint64_t> ids;
    for (const HistoryEntry& entry : reading.entries)
        ids.push_back(entry.id);
    return ids;
}

class HistoryFileTest : public ::testing::Test {
protected:
    test::TemporaryFolder folder;
    // In a folder not made yet: the first entry makes it.
    HistoryFile history { folder.path / "history" / "A1B2C3.history" };

    void appendRenames(int count)
    {
        for (int i = 0; i < count; ++i) {
            HistoryEntry entry = renameOf(i % 64);
            ASSERT_TRUE(history.append(entry).succeeded());
        }
    }
};

TEST_F(HistoryFileTest, NoFileIsAnEmptyHistory)
{
    const HistoryFile::Reading reading = history.read();
    EXPECT_TRUE(reading.outcome.succeeded());
    EXPECT_TRUE(reading.entries.empty());
}

TEST_F(HistoryFileTest, EntriesComeBackNewestFirstWithIdsCountingUp)
{
    appendRenames(3);
    const HistoryFile::Reading reading = history.read();
    ASSERT_TRUE(reading.outcome.succeeded());
    EXPECT_EQ(idsOf(reading), (std::vector<std::uint64_t> { 3, 2, 1 }));
    EXPECT_EQ(reading.entries.front().presets.at(0).number, 2);
    EXPECT_EQ(reading.entries.front().presets.at(0).record, renameOf(2).presets[0].record);
}

// A crash while the last entry was written leaves part of it: its frame
// cut anywhere, from the magic to the last byte of the CRC.
class TornLastEntry : public HistoryFileTest, public ::testing::WithParamInterface<std::size_t> { };

INSTANTIATE_TEST_SUITE_P(HistoryFile, TornLastEntry, ::testing::Values(1, 3, 5, 8, 100, 140, 143),
    [](const auto& caseInfo) { return std::to_string(caseInfo.param) + "BytesWritten"; });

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
    const HistoryFile::Reading reading = history.read();
    EXPECT_TRUE(reading.outcome.succeeded());
    EXPECT_EQ(idsOf(reading), (std::vector<std::uint64_t> { 3, 2, 1 }));
}

TEST_F(HistoryFileTest, AFileCutInsideItsFirstBytesIsAnEmptyHistoryAndBeginsAgain)
{
    writeBytes(folder.path / "short.history", { 'C', 'L', 'Y' });
    HistoryFile shortFile(folder.path / "short.history");
    EXPECT_TRUE(shortFile.read().entries.empty());
    HistoryEntry entry = renameOf(1);
    ASSERT_TRUE(shortFile.append(entry).succeeded());
    EXPECT_EQ(idsOf(shortFile.read()), (std::vector<std::uint64_t> { 1 }));
}

TEST_F(HistoryFileTest, AFileThatIsNoHistoryIsRefusedAndNeverWritten)
{
    const Bytes notes = { 'm', 'y', ' ', 'n', 'o', 't', 'e', 's', '\n' };
    writeBytes(folder.path / "notes.history", notes);
    HistoryFile other(folder.path / "notes.history");
    EXPECT_EQ(other.read().outcome.statusNow(), Status::badFile);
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
    const HistoryFile::Reading reading = bounded.read();
    ASSERT_EQ(reading.entries.size(), 10u);
    EXPECT_EQ(reading.entries.front().id, 25u);
    EXPECT_EQ(reading.entries.back().id, 16u);
    // On the disk: entries 11 to 20 in the older file, 21 to 25 in the file.
    const HistoryFile::Reading older = HistoryFile(bounded.olderPath()).read();
    EXPECT_EQ(older.entries.size(), 10u);
    EXPECT_EQ(older.entries.back().id, 11u);
}

} // namespace
} // namespace calyra
