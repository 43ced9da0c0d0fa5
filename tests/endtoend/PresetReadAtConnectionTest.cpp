#include "session/PedalSession.h"
#include "tests/endtoend/PedalBench.h"
#include "tests/support/PresetNumbers.h"

#include <gtest/gtest.h>

#include <string>

namespace calyra {
namespace {

std::string titleAt(const ReadAllImage& presets, int preset)
{
    const auto* title = reinterpret_cast<const char*>(&presets[PresetImageLayout::readAllTitleOffset(preset)]);
    return std::string(title, PresetImageLayout::titleSize);
}

std::string storedTitle(const SimulatedPedal& simulator, int preset)
{
    // The snapshot is a copy: it must outlive the title read from it.
    const PedalMemory memory = simulator.memorySnapshot();
    const auto& title = memory.title(static_cast<std::size_t>(preset));
    return std::string(title.begin(), title.end());
}

// After the information query, each preset is read with three requests, its
// title last: preset 5's title request is the 19th. Three bad CRCs there use
// up all its attempts.
constexpr const char* titleOfPreset5Fails = "crc:3@19";

TEST(PresetReadAtConnection, OneUnreadTitleLeavesEveryOtherPresetShownAndIsMarked)
{
    test::PedalBench bench({ titleOfPreset5Fails });
    ReadAllImage presets {};
    OnePresetImage firstPreset {};

    const ConnectionOutcome outcome
        = ConnectionFlow(*bench.pedal, bench.log)
              .connect(expectApplication, ConnectionFlow::Trigger::automatic, presets, firstPreset);

    EXPECT_EQ(outcome.kind, ConnectionOutcome::Kind::application);
    EXPECT_EQ(outcome.linkResult, Status::dataError);
    EXPECT_EQ(outcome.unreadTitles.count(), 1u);
    EXPECT_TRUE(outcome.unreadTitles.test(5));
    EXPECT_EQ(titleAt(presets, 5), "<unread title>");
    for (const int preset : { 0, 4, 6, test::lastPreset })
        EXPECT_EQ(titleAt(presets, preset), storedTitle(*bench.simulator, preset)) << preset;
    EXPECT_TRUE(bench.logged("[09:05:03]:  > The title of preset 6 could not be read.\n"));
    EXPECT_TRUE(bench.logged("[09:05:03]:  [Application] Ready.\n"));
    EXPECT_FALSE(bench.logged("[09:05:03]:  Connection OK. Presets read OK.\n"));
    EXPECT_TRUE(bench.reporter.boxes.empty());
    EXPECT_EQ(bench.reporter.status, "Title read error.");
    EXPECT_EQ(outcomeOf(outcome).statusNow(), Status::dataError);
}

TEST(PresetReadAtConnection, AFailedParameterBlockStillFailsTheWholeRead)
{
    // Preset 2's first half is the 8th request.
    test::PedalBench bench({ "crc:3@8" });
    ReadAllImage presets {};
    OnePresetImage firstPreset {};

    const ConnectionOutcome outcome
        = ConnectionFlow(*bench.pedal, bench.log)
              .connect(expectApplication, ConnectionFlow::Trigger::automatic, presets, firstPreset);

    EXPECT_EQ(outcome.kind, ConnectionOutcome::Kind::presetReadFailed);
    EXPECT_EQ(outcome.linkResult, Status::dataError);
    EXPECT_TRUE(outcome.unreadTitles.none());
    EXPECT_TRUE(bench.logged("[09:05:03] :  Reading presets failed, check the USB connection.\n"));
}

} // namespace
} // namespace calyra
