#include "tests/app/WindowTestSupport.h"

#include "history/ui/HistoryPanel.h"
#include "presets/PresetTitleText.h"
#include "session/SafetyNet.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/DesktopPointer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace calyra {
namespace {

constexpr int historyItem = 5;

// "History…" from the menu over the simulated pedal, where a rename of
// preset 5 was recorded: the list shows it, and "Bring back", clicked,
// puts the preset back as it was.
class HistoryWindowTest : public test::WindowTest {
protected:
    void SetUp() override { openOnDesktop(simulator); }

    OnePresetImage presetFive()
    {
        OnePresetImage image {};
        EXPECT_TRUE(window->pedalSession().readPreset(4, image).succeeded());
        return image;
    }

    void renamePresetFive()
    {
        SafetyNet net(window->pedalSession(), folders());
        SafetyNet::Change change;
        ASSERT_TRUE(net.begin(ChangeKind::rename, { 4 }, change).succeeded());
        const PresetRecord record(change.entry.presets.front().record.data());
        PresetEditFlow flow(window->pedalSession().pedal(), window->pedalSession().log(), "");
        const Outcome written = flow.writeCurrentPreset(4, record, PresetTitleText::fromText("Renamed"));
        net.record(change, written);
        ASSERT_TRUE(written.succeeded());
    }

    // "History…" from the menu: the dialog, its list and its button.
    void openHistory()
    {
        test::chooseFromMenu(*pointer, *window, historyItem);
        ASSERT_TRUE(test::pumpUntil(
            [&] { return window->historyDialog() != nullptr && window->historyDialog()->isShowing(); }, 2000));
        juce::DialogWindow& dialog = *window->historyDialog();
        list = &test::descendant<juce::ListBox>(dialog, "historyList");
        bringBack = &test::descendant<juce::TextButton>(dialog, "bringBackButton");
        history = dynamic_cast<HistoryPanel*>(list->getParentComponent());
        ASSERT_NE(history, nullptr);
    }
    void chooseTheFirstChange()
    {
        test::DesktopPointer inDialog(*window->historyDialog());
        const juce::Point<int> firstRow = list->getRowPosition(0, true).getCentre();
        inDialog.drag(*list, firstRow, firstRow, 0);
        test::pumpPostedMessages();
    }

    SimulatedPedal simulator;
    juce::ListBox* list = nullptr;
    juce::TextButton* bringBack = nullptr;
    const HistoryPanel* history = nullptr;
};

TEST_F(HistoryWindowTest, ListsTheRenameAndBringsThePresetBack)
{
    const OnePresetImage before = presetFive();
    renamePresetFive();
    ASSERT_NE(presetFive(), before);

    openHistory();
    ASSERT_EQ(history->shownEntries().size(), 1u);
    EXPECT_FALSE(bringBack->isEnabled());
    EXPECT_EQ(bringBack->getTooltip(), "Choose a change in the list to bring back the presets it replaced.");
    chooseTheFirstChange();
    ASSERT_TRUE(bringBack->isEnabled());
    test::DesktopPointer(*window->historyDialog()).click(*bringBack);
    ASSERT_TRUE(test::pumpUntil([] { return !test::boxesTitled("History").empty(); }, 3000));

    EXPECT_THAT(test::boxesTitled("History"), ::testing::ElementsAre(::testing::HasSubstr("Change 1 brought back.")));
    EXPECT_EQ(presetFive(), before);
    EXPECT_EQ(history->shownEntries().size(), 2u);
    EXPECT_EQ(history->shownEntries().front().operation, ChangeKind::revert);
}

// While a job works on the pedal, going back would write between its
// exchanges: the click is refused with a word and nothing is written.
TEST_F(HistoryWindowTest, BringBackWaitsUntilTheRunningJobHasEnded)
{
    renamePresetFive();
    const OnePresetImage renamed = presetFive();
    openHistory();
    chooseTheFirstChange();

    window->worker().startJob(JobWorker::noJob);
    test::DesktopPointer(*window->historyDialog()).click(*bringBack);
    ASSERT_TRUE(test::pumpUntil([] { return !test::boxesTitled("History").empty(); }, 3000));
    window->worker().setCompletion(JobWorker::noCompletion);

    EXPECT_THAT(test::boxesTitled("History"), ::testing::ElementsAre(::testing::HasSubstr("A job is running")));
    EXPECT_EQ(presetFive(), renamed);
    EXPECT_EQ(history->shownEntries().size(), 1u);
}

} // namespace
} // namespace calyra
