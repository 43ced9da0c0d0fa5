#include "app/EditorWiring.h"

#include "presets/PresetTitleText.h"
#include "sim/FactoryContent.h"
#include "sim/SimulatedPedal.h"
#include "tests/support/FlowRecorders.h"
#include "tests/support/ReadAllImages.h"

#include <gtest/gtest.h>

#include <memory>

namespace calyra::test {
namespace {

const std::string supportEmail = "help@example.invalid";

std::string titleText(const PedalMemory& memory, int preset)
{
    const auto& title = memory.title(static_cast<std::size_t>(preset));
    return PresetTitleText::trimmed(TitleBytes(title));
}

// The editor face's models joined to a simulated pedal, as the window joins them.
class EditorWiringTest : public ::testing::Test {
protected:
    explicit EditorWiringTest(bool linkOpen = true)
    {
        pedal.link.setProgressSink(&status);
        if (linkOpen) {
            pedal.link.initialise();
            EXPECT_EQ(pedal.link.openDevice(), 0);
        }
        wiring.showPedalPresets(readAllOf(simulator.memorySnapshot()), onePresetOf(simulator.memorySnapshot(), 0));
        reporter.lines.clear();
    }

    SimulatedPedal simulator;
    SilentDiagnostics diagnostics;
    Pedal pedal { simulator, diagnostics };
    FixedClock clock;
    RecordingReporter reporter;
    RecordingStatus status;
    StatusLog log { reporter, clock };
    std::unique_ptr<EditingModel> editing = std::make_unique<EditingModel>();
    PresetListModel list;
    SaveSwapModel saveSwap;
    TemporaryFolder swapRecoveryFolder;
    EditorWiring wiring { EditorWiring::Models { *editing, list, saveSwap }, pedal, log, supportEmail,
        swapRecoveryFolder.path };
};

TEST_F(EditorWiringTest, AfterAConnectionTheListShowsThePedalsTitlesAndTheEditorsItsFirstPreset)
{
    EXPECT_EQ(editing->currentRecord(), FactoryContent::preset(0));
    EXPECT_EQ(PresetTitleText::trimmed(list.currentTitle()), titleText(simulator.memorySnapshot(), 0));
    EXPECT_FALSE(editing->canUndo());
}

// Preset 0 is read twice at connection: its row shows the newer reading.
TEST_F(EditorWiringTest, AfterAConnectionTheFirstPresetsRowShowsItsSecondReading)
{
    OnePresetImage reread = onePresetOf(simulator.memorySnapshot(), 0);
    const TitleBytes title = PresetTitleText::fromText("Reread");
    std::copy(title.begin(), title.end(), reread.begin() + PresetImageLayout::onePresetTitleOffset);

    wiring.showPedalPresets(readAllOf(simulator.memorySnapshot()), reread);

    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(PresetTitleText::trimmed(list.currentTitle()), "Reread");
    EXPECT_EQ(list.rowText(1), PresetTitleText::labelText(TitleBytes(simulator.memorySnapshot().title(1))));
    EXPECT_EQ(list.rowText(63), PresetTitleText::labelText(TitleBytes(simulator.memorySnapshot().title(63))));
}

TEST_F(EditorWiringTest, AReadPresetBecomesTheEditorsRecordWithANewHistory)
{
    editing->setChannelsLinked(false);
    ASSERT_TRUE(editing->canUndo());

    EXPECT_TRUE(list.clickRow(12));

    EXPECT_EQ(list.selectedIndex(), 12);
    EXPECT_EQ(editing->currentRecord(), FactoryContent::preset(12));
    EXPECT_EQ(PresetTitleText::trimmed(list.currentTitle()), titleText(simulator.memorySnapshot(), 12));
    EXPECT_FALSE(editing->canUndo());
    EXPECT_TRUE(reporter.logged("[09:05:03]:  Read operation from Preset 13 OK.\n"));
    EXPECT_EQ(status.words.back(), "Ready..@0");
}

TEST_F(EditorWiringTest, WriteSendsTheEditedRecordAndTheCurrentTitleToTheSelectedPreset)
{
    list.clickRow(5);
    editing->chooseEqMode(2);
    list.commitTitleEdit(5, "Edited");

    EXPECT_EQ(wiring.writeCurrentPreset(), linkSuccess);

    const PedalMemory memory = simulator.memorySnapshot();
    EXPECT_EQ(PresetRecord(memory.presetBlock(5).data()), editing->currentRecord());
    EXPECT_EQ(memory.presetBlock(5)[0] & 7u, 2u);
    EXPECT_EQ(titleText(memory, 5), "Edited");
    EXPECT_EQ(status.words.back(), "Write completed.@1");
}

TEST_F(EditorWiringTest, AWriteAfterPickingADestinationStoresTheEditorsRecordThere)
{
    list.clickRow(5);

    saveSwap.openChooser(SaveSwapModel::ChooserMode::saveDestination);
    saveSwap.choosePage(0);
    saveSwap.choosePreset(6);
    EXPECT_EQ(wiring.writeCurrentPreset(), linkSuccess);

    const PedalMemory memory = simulator.memorySnapshot();
    EXPECT_EQ(PresetRecord(memory.presetBlock(6).data()), FactoryContent::preset(5));
    EXPECT_EQ(titleText(memory, 6), PresetTitleText::trimmed(TitleBytes(FactoryContent::title(6))));
}

TEST_F(EditorWiringTest, APickedSaveDestinationIsSelectedWithItsTitleAndTheEditsStay)
{
    editing->chooseEqMode(1);
    const PresetRecord edited = editing->currentRecord();

    saveSwap.openChooser(SaveSwapModel::ChooserMode::saveDestination);
    saveSwap.choosePage(2);
    saveSwap.choosePreset(3);

    EXPECT_EQ(list.selectedIndex(), 19);
    EXPECT_EQ(list.viewYPx(), 540);
    EXPECT_EQ(PresetTitleText::trimmed(list.currentTitle()), titleText(simulator.memorySnapshot(), 19));
    EXPECT_EQ(editing->currentRecord(), edited);
    EXPECT_TRUE(reporter.lines.empty());
}

TEST_F(EditorWiringTest, ALocalPresetGoesIntoTheEditorsWithoutAWordToThePedal)
{
    LocalPreset stored;
    stored.record = FactoryContent::preset(40);
    simulator.clearTraffic();
    simulator.setRecordTraffic(true);

    wiring.loadLocalPreset(stored);

    EXPECT_EQ(editing->currentRecord(), FactoryContent::preset(40));
    EXPECT_TRUE(simulator.traffic().empty());
}

TEST_F(EditorWiringTest, ASwapShowsEachSlotsNewTitleAndTheSelectedRowsNewRecord)
{
    const PedalMemory before = simulator.memorySnapshot();

    const SwapFlow::Report report = wiring.swapPresets(0, 9);

    ASSERT_TRUE(report.outcome.succeeded());
    EXPECT_EQ(list.rowText(9), PresetTitleText::labelText(TitleBytes(before.title(0))));
    EXPECT_EQ(PresetTitleText::trimmed(list.currentTitle()), titleText(before, 9));
    EXPECT_EQ(editing->currentRecord(), FactoryContent::preset(9));
}

class EditorWiringWithClosedLink : public EditorWiringTest {
protected:
    EditorWiringWithClosedLink()
        : EditorWiringTest(false)
    {
    }
};

TEST_F(EditorWiringWithClosedLink, AFailedDestinationReadIsToldAndChangesNeitherRowNorRecord)
{
    const TitleBytes titleBefore = list.currentTitle();
    const std::string rowBefore = list.rowText(19);
    const PresetRecord recordBefore = editing->currentRecord();

    saveSwap.openChooser(SaveSwapModel::ChooserMode::saveDestination);
    saveSwap.choosePage(2);
    saveSwap.choosePreset(3);

    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(list.currentTitle(), titleBefore);
    EXPECT_EQ(list.rowText(19), rowBefore);
    EXPECT_EQ(editing->currentRecord(), recordBefore);
    EXPECT_EQ(saveSwap.saveDestinationButtonText(), SaveSwapModel::initialDestinationText);
    ASSERT_FALSE(reporter.lines.empty());
    EXPECT_NE(reporter.lines.front().find("Read operation failed."), std::string::npos);
    EXPECT_EQ(status.words.front(), "Read error.@1");
}

} // namespace
} // namespace calyra::test
