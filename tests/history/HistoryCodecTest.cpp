#include "history/HistoryCodec.h"
#include "device/PedalGeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace calyra {
namespace {

HistoryEntry swapEntry()
{
    HistoryEntry entry;
    entry.id = 7;
    entry.timeSeconds = 1797392963;
    entry.serial = "A1B2C3";
    entry.operation = ChangeKind::swap;
    entry.end = ChangeEnd::failed;
    entry.endDetail = "writing preset 9";
    for (const int number : { 2, 8 }) {
        PresetBefore preset;
        preset.number = number;
        preset.title.fill(static_cast<std::uint8_t>('a' + number));
        for (std::size_t i = 0; i < preset.record.size(); ++i)
            preset.record[i] = static_cast<std::uint8_t>(i + static_cast<std::size_t>(number));
        entry.presets.push_back(preset);
    }
    return entry;
}

TEST(HistoryCodec, AnEntryComesBackAsItWent)
{
    const HistoryEntry entry = swapEntry();
    const auto bytes = HistoryCodec::encode(entry);
    const auto decoded = HistoryCodec::decode(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->id, 7u);
    EXPECT_EQ(decoded->timeSeconds, 1797392963);
    EXPECT_EQ(decoded->serial, "A1B2C3");
    EXPECT_EQ(decoded->operation, ChangeKind::swap);
    EXPECT_EQ(decoded->end, ChangeEnd::failed);
    EXPECT_EQ(decoded->endDetail, "writing preset 9");
    ASSERT_EQ(decoded->presets.size(), 2u);
    EXPECT_EQ(decoded->presets[1].number, 8);
    EXPECT_EQ(decoded->presets[1].title, entry.presets[1].title);
    EXPECT_EQ(decoded->presets[1].record, entry.presets[1].record);
}

TEST(HistoryCodec, ALongTextIsCutAtACharacterBoundary)
{
    HistoryEntry entry = swapEntry();
    // "é" is two bytes: the cut at 4096 bytes would fall inside the last one.
    entry.source = std::string(4095, 'x') + "é";
    const auto bytes = HistoryCodec::encode(entry);
    const auto decoded = HistoryCodec::decode(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->source, std::string(4095, 'x'));
}

// Where the bytes of an encoded entry are changed, and to what: each change
// makes a size, a count or a code that cannot be, or leaves bytes over.
struct Tamper {
    const char* name;
    // Offset from the start, or from the end when negative.
    long offset;
    std::uint8_t value;
};

void PrintTo(const Tamper& tamper, std::ostream* out)
{
    *out << tamper.name;
}

// The pedal's preset count as the byte an entry holds.
constexpr auto presetCountByte = static_cast<std::uint8_t>(PedalGeometry::presetCount);

class TamperedEntries : public ::testing::TestWithParam<Tamper> { };

// Fixed part: id 8, time 8, operation 1, end 1, reverted id 8: the serial's
// length lies at 26; the preset count is 2 * 131 + 1 bytes from the end.
INSTANTIATE_TEST_SUITE_P(HistoryCodec, TamperedEntries,
    ::testing::Values(Tamper { "UnknownOperation", 16, 0 }, Tamper { "OperationBeyondTheLast", 16, 10 },
        Tamper { "UnknownEnd", 17, 5 }, Tamper { "TextLongerThanAnyText", 27, 0x40 },
        Tamper { "MorePresetsThanTheEntryHolds", -263, 3 },
        Tamper { "MorePresetsThanThePedalHas", -263, presetCountByte + 1 },
        Tamper { "PresetNumberBeyondTheLast", -262, presetCountByte }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_P(TamperedEntries, AreRefusedWhole)
{
    auto bytes = HistoryCodec::encode(swapEntry());
    const Tamper& tamper = GetParam();
    const long size = static_cast<long>(bytes.size());
    bytes[static_cast<std::size_t>(tamper.offset < 0 ? size + tamper.offset : tamper.offset)] = tamper.value;
    EXPECT_FALSE(HistoryCodec::decode(bytes.data(), bytes.size()).has_value());
}

TEST(HistoryCodec, ShortOrOverlongBytesAreRefused)
{
    auto bytes = HistoryCodec::encode(swapEntry());
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(HistoryCodec::decode(bytes.data(), size).has_value()) << size << " bytes";
    bytes.push_back(0);
    EXPECT_FALSE(HistoryCodec::decode(bytes.data(), bytes.size()).has_value());
}

TEST(HistoryEntryTime, IsWrittenInUtc)
{
    EXPECT_EQ(utcTimeText(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(utcTimeText(951782400), "2000-02-29T00:00:00Z");
    EXPECT_EQ(utcTimeText(1797392963), "2026-12-16T03:49:23Z");
}

} // namespace
} // namespace calyra
