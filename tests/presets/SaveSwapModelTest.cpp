/*
 * Drives SaveSwapModel through its public calls, with no window, and checks the texts, indexes and
 * enabling it reports. A pick runs in a fixed order: openChooser names what the pick is for,
 * choosePage selects a group of eight, and choosePreset completes it and returns the view to the
 * main buttons. Numbers in the case tables and in button texts count from 1, while the model takes
 * and returns indexes from 0. Every test builds its own model, so nothing carries over from one to
 * the next.
 */
#include "presets/SaveSwapModel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

using Mode = SaveSwapModel::ChooserMode;
using View = SaveSwapModel::View;

// Picks the 1-based preset `number` for `mode` through the two-step chooser.
void pick(SaveSwapModel& model, Mode mode, int number)
{
    // The chooser has to be opened first, since the mode given here decides which of the three
    // choices the pick lands in. Number 12 becomes page 11 / 8 = 1 and button 11 % 8 = 3, which is
    // index 1 * 8 + 3 = 11. Numbers start at 1; a 0 would give button -1.
    model.openChooser(mode);
    model.choosePage((number - 1) / 8);
    model.choosePreset((number - 1) % 8);
}

// Titles as the preset list shows them: "Title N" for preset index N - 1.
std::string titleOf(int preset)
{
    return "Title " + std::to_string(preset + 1);
}

// Follows one pick by hand, checking the view after each step, because pick() used by the other
// tests hides these steps.
TEST(SaveSwapModel, PageFiftySevenToSixtyFourListsNumbersWithTitlesAndPresetSixtyFourIsIndexSixtyThree)
{
    SaveSwapModel model;
    model.setTitleOf(titleOf);

    model.openChooser(Mode::saveDestination);
    EXPECT_EQ(model.view(), View::pages);
    // Page 7 begins at index 7 * 8 = 56, shown as 57, and ends at index 63, shown as 64.
    EXPECT_EQ(SaveSwapModel::pageButtonText(7), "57 - 64");
    model.choosePage(7);
    EXPECT_EQ(model.view(), View::presets);
    EXPECT_EQ(model.presetButtonText(0), "57 Title 57");
    EXPECT_EQ(model.presetButtonText(7), "64 Title 64");
    // The argument is the button's place on the page, but the result is the index among all
    // presets: 7 * 8 + 7 = 63.
    EXPECT_EQ(model.choosePreset(7), 63);

    EXPECT_EQ(model.view(), View::mainButtons);
    EXPECT_EQ(model.saveDestination(), 63);
    EXPECT_EQ(model.saveDestinationButtonText(), "P64 Title 64");
}

struct DestinationCase {
    const char* name;
    int editedPreset;
    // Applied in the order written, with presets numbered from 1.
    std::vector<std::pair<Mode, int>> picks;
    // An index from 0, unlike the numbers in picks: picking 12 for saving is expected back as 11.
    int destination;
    const char* buttonText;
};

void PrintTo(const DestinationCase& c, std::ostream* out)
{
    *out << c.name;
}

class WriteDestination : public ::testing::TestWithParam<DestinationCase> { };

// "Write" goes where its button says: the edited preset unless the user
// picked another preset for it; swap picks never move it.
TEST_P(WriteDestination, IsTheEditedPresetUnlessPickedForSave)
{
    SaveSwapModel model;
    model.setTitleOf(titleOf);
    // Must come before the picks: following an edited preset replaces a destination picked
    // earlier, so calling it afterwards would undo the very picks under test.
    model.followEditedPreset(GetParam().editedPreset);
    for (const auto& [mode, number] : GetParam().picks)
        pick(model, mode, number);

    EXPECT_EQ(model.saveDestination(), GetParam().destination);
    EXPECT_EQ(model.saveDestinationButtonText(), GetParam().buttonText);
}

INSTANTIATE_TEST_SUITE_P(SaveSwapModel, WriteDestination,
    ::testing::Values(DestinationCase { "AtStartTheFirstPreset", 0, {}, 0, "P1 Title 1" },
        DestinationCase { "TheEditedPreset", 9, {}, 9, "P10 Title 10" },
        DestinationCase {
            "SwapPicksLeaveIt", 9, { { Mode::swapSource, 11 }, { Mode::swapDestination, 12 } }, 9, "P10 Title 10" },
        DestinationCase { "PickedForSave", 9, { { Mode::saveDestination, 12 } }, 11, "P12 Title 12" },
        DestinationCase { "PickedThenSwapPicks", 9,
            { { Mode::saveDestination, 12 }, { Mode::swapSource, 3 }, { Mode::swapDestination, 4 } }, 11,
            "P12 Title 12" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The latest event wins: picking preset 12 sets the destination to index 11, and following index 4
// then moves it to 4. No title function is set here, so the button shows the bare "P5".
TEST(SaveSwapModel, ANewlyEditedPresetTakesBackAPickedDestination)
{
    SaveSwapModel model;
    pick(model, Mode::saveDestination, 12);

    model.followEditedPreset(4);

    EXPECT_EQ(model.saveDestination(), 4);
    EXPECT_EQ(model.saveDestinationButtonText(), "P5");
}

struct ExecuteCase {
    const char* name;
    std::vector<std::pair<Mode, int>> picks;
    bool enabled;
};

void PrintTo(const ExecuteCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExecuteEnabling : public ::testing::TestWithParam<ExecuteCase> { };

// Execute needs both a source and a swap destination, and the two must differ.
TEST_P(ExecuteEnabling, FollowsTheSourceAndDestinationTexts)
{
    SaveSwapModel model;
    for (const auto& [mode, number] : GetParam().picks)
        pick(model, mode, number);
    EXPECT_EQ(model.isExecuteEnabled(), GetParam().enabled);
}

// The last case keeps the two destinations apart: a save destination of 3 together with source 7
// would look like a valid pair if the model stored both kinds of destination in one place.
INSTANTIATE_TEST_SUITE_P(SaveSwapModel, ExecuteEnabling,
    ::testing::Values(ExecuteCase { "NothingChosen", {}, false },
        ExecuteCase { "OnlySource", { { Mode::swapSource, 3 } }, false },
        ExecuteCase { "OnlyDestination", { { Mode::swapDestination, 3 } }, false },
        ExecuteCase { "SameTwice", { { Mode::swapSource, 3 }, { Mode::swapDestination, 3 } }, false },
        ExecuteCase { "TwoDifferent", { { Mode::swapSource, 3 }, { Mode::swapDestination, 7 } }, true },
        ExecuteCase {
            "SaveDestinationDoesNotCount", { { Mode::saveDestination, 3 }, { Mode::swapSource, 7 } }, false }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SaveSwapModel, ReadingTheSelectedPresetDisablesExecuteUntilTheNextPick)
{
    SaveSwapModel model;
    pick(model, Mode::swapSource, 3);
    pick(model, Mode::swapDestination, 7);
    // Disabling leaves the picks themselves in place. One new destination is therefore enough to
    // enable Execute again, and the source is still index 2 from the first pick.
    model.disableExecute();
    EXPECT_FALSE(model.isExecuteEnabled());
    pick(model, Mode::swapDestination, 9);
    EXPECT_TRUE(model.isExecuteEnabled());
    EXPECT_EQ(model.swapSource(), 2);
    EXPECT_EQ(model.swapDestination(), 8);
}

// Leaves the chooser halfway, with a page chosen but no preset. The destination must keep its
// placeholder "Dest", while the source picked earlier survives as "P3" and the untouched save
// destination stays on the first preset.
TEST(SaveSwapModel, ABackgroundClickBringsBackTheMainButtonsWithTheirTextsAndPicksNothing)
{
    SaveSwapModel model;
    pick(model, Mode::swapSource, 3);
    model.openChooser(Mode::swapDestination);
    model.choosePage(2);

    model.showMainButtons();

    EXPECT_EQ(model.view(), View::mainButtons);
    EXPECT_EQ(model.sourceButtonText(), "P3");
    EXPECT_EQ(model.destinationButtonText(), "Dest");
    EXPECT_EQ(model.saveDestinationButtonText(), "P1");
}

// Execute's tooltip: what it does, or why it is disabled at that moment.
struct ExecuteTipCase {
    const char* name;
    std::vector<std::pair<Mode, int>> picks;
    // When true, disableExecute() is called after the picks, standing for a preset read that came
    // later than both choices.
    bool presetReadAfter;
    const char* tooltip;
};

void PrintTo(const ExecuteTipCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExecuteTooltip : public ::testing::TestWithParam<ExecuteTipCase> { };

TEST_P(ExecuteTooltip, SaysTheRealReason)
{
    SaveSwapModel model;
    model.setTitleOf(titleOf);
    for (const auto& [mode, number] : GetParam().picks)
        pick(model, mode, number);
    if (GetParam().presetReadAfter)
        model.disableExecute();

    EXPECT_EQ(model.executeTooltip(), GetParam().tooltip);
}

// Execute is disabled in all but the last case, so its state alone could not tell the reasons
// apart; the texts must. With one side picked, the tooltip names the preset already chosen and the
// button still to be used.
INSTANTIATE_TEST_SUITE_P(Picks, ExecuteTooltip,
    ::testing::Values(ExecuteTipCase { "NothingPicked", {}, false,
                          "Choose the two presets to swap: one with Src, the other with Dest" },
        ExecuteTipCase {
            "SourceOnly", { { Mode::swapSource, 3 } }, false, "Choose the preset to swap preset 3 with: Dest" },
        ExecuteTipCase { "DestinationOnly", { { Mode::swapDestination, 9 } }, false,
            "Choose the preset to swap preset 9 with: Src" },
        ExecuteTipCase { "SamePresetTwice", { { Mode::swapSource, 5 }, { Mode::swapDestination, 5 } }, false,
            "Src and Dest are both preset 5: choose two different presets" },
        ExecuteTipCase { "ReadSinceChosen", { { Mode::swapSource, 5 }, { Mode::swapDestination, 6 } }, true,
            "A preset was read since Src and Dest were chosen: choose them again" },
        ExecuteTipCase { "Ready", { { Mode::swapSource, 5 }, { Mode::swapDestination, 60 } }, false,
            "Swap preset 5 and preset 60 on the pedal" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
