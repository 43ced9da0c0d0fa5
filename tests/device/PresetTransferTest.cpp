/*
 * Runs whole preset transfers against the simulated pedal and checks the data, the request count,
 * the progress texts and the messages. Reads are compared with the simulator's own memory, while
 * writes start from an image rearranged by slotsFrom or left at zero. Fault words given to the
 * fixture make chosen replies fail, which shows when the transfer retries, goes on or stops. The
 * last group checks that a bad preset number never gets as far as a request.
 */
#include "tests/device/LinkFixture.h"
#include "tests/support/PresetNumbers.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

// Keeps the progress texts in the order they came and ignores the number that comes with each.
class RecordingProgress final : public ProgressSink {
public:
    void setStatus(double, const char* text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

// Rearranges a read-all image into the slot layout that writeAllPresets takes. Both layouts hold
// the same block and title for a preset but at different offsets, so the image cannot be passed on
// as it is. Slot bytes that neither copy covers stay zero.
SlotImage slotsFrom(const ReadAllImage& presets)
{
    SlotImage slots {};
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
        std::copy_n(&presets[PresetImageLayout::readAllBlockOffset(preset)], PresetImageLayout::blockSize,
            &slots[PresetImageLayout::slotOffset(preset)]);
        std::copy_n(&presets[PresetImageLayout::readAllTitleOffset(preset)], PresetImageLayout::titleSize,
            &slots[PresetImageLayout::titleSlotOffset(preset)]);
    }
    return slots;
}

TEST(PresetTransfer, ReadAllGivesThePedalsBlocksAndTitles)
{
    test::LinkFixture fixture;
    ReadAllImage image {};
    ASSERT_EQ(fixture.pedal->presets.readAllPresets(image), Status::ok);
    // The expected bytes come from the simulator's memory and not from a constant, so the test
    // holds for whatever presets the simulator starts with.
    const auto memory = fixture.simulator->memorySnapshot();
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
        const auto& block = memory.presetBlock(PresetImageLayout::position(preset));
        const auto& title = memory.title(PresetImageLayout::position(preset));
        EXPECT_TRUE(std::equal(block.begin(), block.end(), &image[PresetImageLayout::readAllBlockOffset(preset)]));
        EXPECT_TRUE(std::equal(title.begin(), title.end(), &image[PresetImageLayout::readAllTitleOffset(preset)]));
    }
}

// A title that keeps failing its CRC is skipped and the read goes on, but a
// read that misses a title is never a whole read: it is a data error that
// names the preset, whoever calls it.
TEST(PresetTransfer, ReadAllWithATitleMissingIsADataErrorNamingThePreset)
{
    // Each preset takes two halves and a title: request 15 is the fifth preset's title.
    test::LinkFixture fixture({ "crc:3@15" });
    ReadAllImage image {};
    UnreadTitles unread;

    // The failing title is asked for three times, two more than in a clean read, hence 64 * 3 + 2
    // = 194 requests. The set of unread titles counts from zero, so the fifth preset is bit 4.
    EXPECT_EQ(fixture.pedal->presets.readAllPresets(image, unread), Status::dataError);
    EXPECT_EQ(unread.count(), 1u);
    EXPECT_TRUE(unread.test(4));
    EXPECT_EQ(fixture.requests().size(), 64u * 3 + 2);

    // A new fixture starts the request count again, so the fault falls on the same title for the
    // overload that takes no set of unread titles.
    test::LinkFixture again({ "crc:3@15" });
    EXPECT_EQ(again.pedal->presets.readAllPresets(image), Status::dataError);
}

TEST(PresetTransfer, WriteAllShowsProgressAfterEveryPresetUpTo100Percent)
{
    test::LinkFixture fixture;
    ReadAllImage presets {};
    ASSERT_EQ(fixture.pedal->presets.readAllPresets(presets), Status::ok);
    // The sink is attached only after the read, so the texts counted below come from the write
    // alone.
    RecordingProgress progress;
    fixture.pedal->link.setProgressSink(&progress);

    ASSERT_EQ(fixture.pedal->presets.writeAllPresets(slotsFrom(presets)), Status::ok);
    ASSERT_EQ(progress.texts.size(), 64u);
    // The percentage is cut down, not rounded: 1 of 64 is 1.56 and shows 1%, 3 of 64 is 4.69 and
    // shows 4%, 63 of 64 is 98.4 and shows 98%.
    EXPECT_EQ(progress.texts[0], "1%");
    EXPECT_EQ(progress.texts[1], "3%");
    EXPECT_EQ(progress.texts[2], "4%");
    EXPECT_EQ(progress.texts[62], "98%");
    EXPECT_EQ(progress.texts[63], "100%");
}

TEST(PresetTransfer, WriteAllStopsAtAPersistingErrorAfterThreeIdenticalRequests)
{
    test::LinkFixture fixture({ "status:3" });
    SlotImage slots {};
    EXPECT_EQ(fixture.pedal->presets.writeAllPresets(slots), Status::dataError);
    const auto requests = fixture.requests();
    // Three requests in total means that the write gave up on the first half of the first preset
    // and sent nothing for the presets after it. Two retry messages and one final error match the
    // three attempts.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], requests[2]);
    EXPECT_EQ(fixture.diagnostics.count("Error detected (Preset data - 1st half), retrying...\n"), 2);
    EXPECT_EQ(fixture.diagnostics.count("Write preset data (1st half) ERROR.\n"), 1);
}

} // namespace
} // namespace calyra

namespace calyra {
namespace {

// Only the low byte of a preset number reaches the pedal: preset 300 would
// land on preset 44. Numbers outside the pedal's presets are refused unsent.
class PresetNumbersOutOfRange : public ::testing::TestWithParam<int> { };

TEST_P(PresetNumbersOutOfRange, AreRefusedBeforeAnythingIsSent)
{
    test::LinkFixture fixture;
    OnePresetImage image {};
    // Valid sizes for a block and a title, so that the preset number is the only reason left to
    // refuse the write.
    const std::uint8_t block[116] = {};
    const std::uint8_t title[14] = {};
    EXPECT_EQ(fixture.pedal->presets.readOnePreset(GetParam(), image), Status::refused);
    EXPECT_EQ(fixture.pedal->presets.writeOnePreset(GetParam(), block, title), Status::refused);
    EXPECT_TRUE(fixture.requests().empty());
    // The message is expected twice, once from the read and once from the write.
    EXPECT_EQ(
        fixture.diagnostics.count("Preset number " + std::to_string(GetParam()) + " is outside 0 to 63: refused.\n"), 2)
        << fixture.diagnostics.written;
}

INSTANTIATE_TEST_SUITE_P(PresetTransfer, PresetNumbersOutOfRange, ::testing::ValuesIn(test::presetsOutOfRange),
    [](const ::testing::TestParamInfo<int>& caseInfo) {
        // Test names may hold only letters, digits and underscores, so a minus sign is spelled
        // out: -1 becomes "minus_1".
        return caseInfo.param < 0 ? "minus_" + std::to_string(-caseInfo.param)
                                  : "preset_" + std::to_string(caseInfo.param);
    });

} // namespace
} // namespace calyra
