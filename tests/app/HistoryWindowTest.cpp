#include "tests/app/WindowTestSupport.h"

#include "history/ui/HistoryPanel.h"
#include "presets/PresetTitleText.h"
#include "session/SafetyNet.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/ContrastRatio.h"
#include "tests/support/DesktopPointer.h"
#include "tests/support/EnvironmentChange.h"
#include "tests/support/QuestionBoxes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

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

    // `backup`: the automatic backup the entry names, if any.
    void renamePresetFive(const std::string& backup = {})
    {
        SafetyNet net(window->pedalSession(), folders());
        SafetyNet::Change change;
        ASSERT_TRUE(net.begin(ChangeKind::rename, { 4 }, change).succeeded());
        change.entry.automaticBackup = backup;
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

    // Clicks "Bring back" and waits for the question it asks first.
    juce::AlertWindow* askToBringBack()
    {
        test::DesktopPointer(*window->historyDialog()).click(*bringBack);
        juce::AlertWindow* box = nullptr;
        test::pumpUntil([&] { return (box = test::shownQuestionBox(QuestionBox::componentId)) != nullptr; }, 3000);
        return box;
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
    juce::AlertWindow* box = askToBringBack();
    ASSERT_NE(box, nullptr);
    test::answerQuestion(*box, QuestionBox::answerId(HistoryPanel::bringBackAnswer));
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

// The question names the change and the preset it writes; "Cancel" leaves
// the pedal and the history as they were.
TEST_F(HistoryWindowTest, BringBackAsksFirstAndCancelChangesNothing)
{
    renamePresetFive();
    const OnePresetImage renamed = presetFive();
    openHistory();
    chooseTheFirstChange();

    juce::AlertWindow* box = askToBringBack();
    ASSERT_NE(box, nullptr);
    const std::string question = test::questionText(*box);
    EXPECT_THAT(question, ::testing::HasSubstr("Bring back change 1, the rename of "));
    EXPECT_THAT(question, ::testing::HasSubstr("This writes preset 5 '"));
    test::answerQuestion(*box, QuestionBox::answerId(HistoryPanel::cancelAnswer));
    test::pumpPostedMessages();

    EXPECT_EQ(test::shownQuestionBox(QuestionBox::componentId), nullptr);
    EXPECT_TRUE(test::boxesTitled("History").empty());
    EXPECT_EQ(presetFive(), renamed);
    EXPECT_EQ(history->shownEntries().size(), 1u);
}

// The hint under the list is read against the dialog's own background.
TEST_F(HistoryWindowTest, HintIsReadableOnTheDialogsBackground)
{
    openHistory();
    const auto& note = test::descendant<juce::Label>(*window->historyDialog(), "historyNote");
    const juce::Colour text = note.findColour(juce::Label::textColourId);
    const juce::Colour background = window->historyDialog()->getBackgroundColour();
    EXPECT_GE(test::contrastRatio(text, background), 4.5)
        << text.toDisplayString(true) << " on " << background.toDisplayString(true);
}

// A backup's path longer than the list is wide can be read whole in the
// row's tooltip.
TEST_F(HistoryWindowTest, RowTooltipHoldsALongBackupPathWhole)
{
    const std::string backup = "/home/someone/.local/share/calyra/backups/VLM-000123/"
                               "2026-12-16T04-10-05Z-rename-before-a-long-evening-of-shaping-tones.vlmbak";
    renamePresetFive(backup);
    openHistory();
    // What the tooltip window finds under the pointer resting on the row.
    auto* row = dynamic_cast<juce::TooltipClient*>(list->getComponentAt(list->getRowPosition(0, true).getCentre()));
    ASSERT_NE(row, nullptr);
    const juce::String tip = row->getTooltip();
    const juce::Font rowFont(juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain);
    ASSERT_GT(rowFont.getStringWidth(tip), list->getVisibleRowWidth()) << "the line fits: nothing is cut";
    EXPECT_TRUE(tip.contains(juce::String(backup)));
}

// The list shows when a change happened by the user's clock: five and a
// half hours ahead of UTC here.
TEST_F(HistoryWindowTest, TimesAreShownInLocalTime)
{
    test::EnvironmentChange zone;
    zone.set("TZ", "IST-5:30");
    tzset();
    renamePresetFive();
    openHistory();
    const std::int64_t seconds = history->shownEntries().front().timeSeconds;
    std::string local = utcTimeText(seconds + (5 * 60 + 30) * 60);
    local = local.substr(0, 10) + " " + local.substr(11, 8);
    const std::string row = history->rowText(0).toStdString();
    zone.unset("TZ");
    tzset();
    EXPECT_THAT(row, ::testing::HasSubstr(local));
    EXPECT_THAT(row, ::testing::Not(::testing::HasSubstr(utcTimeText(seconds))));
}

TEST_F(HistoryWindowTest, CloseButtonClosesTheDialog)
{
    openHistory();
    test::DesktopPointer(*window->historyDialog())
        .click(test::descendant<juce::TextButton>(*window->historyDialog(), "closeHistoryButton"));
    EXPECT_TRUE(test::pumpUntil([&] { return window->historyDialog() == nullptr; }, 2000));
}

struct QuestionCase {
    const char* name;
    std::vector<int> presets;
    const char* written;
};

class BringBackQuestion : public ::testing::TestWithParam<QuestionCase> { };

// Every preset the change writes is named: with its title while the list
// stays short, by number beyond.
TEST_P(BringBackQuestion, NamesThePresetsItWrites)
{
    HistoryEntry entry;
    entry.id = 7;
    entry.operation = ChangeKind::restore;
    for (const int number : GetParam().presets) {
        PresetBefore preset;
        preset.number = number;
        preset.title = PresetTitleText::fromText("Tone " + std::to_string(number + 1));
        entry.presets.push_back(preset);
    }
    const std::string question = HistoryPanel::bringBackQuestion(entry);
    EXPECT_THAT(question, ::testing::StartsWith("Bring back change 7, the restore of "));
    EXPECT_THAT(question, ::testing::HasSubstr(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(Presets, BringBackQuestion,
    ::testing::Values(QuestionCase { "one", { 4 }, "This writes preset 5 'Tone 5' back onto the pedal, as it was" },
        QuestionCase {
            "two", { 4, 5 }, "This writes presets 5 'Tone 5', 6 'Tone 6' back onto the pedal, as they were" },
        QuestionCase { "six", { 0, 1, 2, 3, 4, 63 }, "This writes 6 presets: 1, 2, 3, 4, 5, 64 back onto" }),
    [](const ::testing::TestParamInfo<QuestionCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace calyra
