#include "presets/SaveSwapModel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace calyra {
namespace {

using Mode = SaveSwapModel::ChooserMode;
using View = SaveSwapModel::View;

// Picks the 1-based preset `number` for `mode` through the two-step chooser.
void pick(SaveSwapModel& model, Mode mode, int number)
{
    model.openChooser(mode);
    model.choosePage((number - 1) / 8);
    model.choosePreset((number - 1) % 8);
}

TEST(SaveSwapModel, PickingPageFiftySevenToSixtyFourAndPresetSixtyFourPicksIndexSixtyThree)
{
    SaveSwapModel model;
    std::vector<int> chosen;
    model.setPresetChosen([&](int preset) {
        chosen.push_back(preset);
        return true;
    });

    model.openChooser(Mode::saveDestination);
    EXPECT_EQ(model.view(), View::pages);
    EXPECT_EQ(SaveSwapModel::pageButtonText(7), "57 - 64");
    model.choosePage(7);
    EXPECT_EQ(model.view(), View::presets);
    EXPECT_EQ(model.presetButtonText(0), "57");
    EXPECT_EQ(model.presetButtonText(7), "64");
    EXPECT_EQ(model.choosePreset(7), 63);

    EXPECT_EQ(chosen, std::vector<int>({ 63 }));
    EXPECT_EQ(model.view(), View::mainButtons);
    EXPECT_EQ(model.saveDestinationButtonText(), "P64");
}

TEST(SaveSwapModel, APickThatCouldNotBeReadLeavesTheButtonAsItWas)
{
    SaveSwapModel model;
    model.setPresetChosen([](int preset) { return preset != 20; });
    pick(model, Mode::saveDestination, 5);
    pick(model, Mode::saveDestination, 21);
    EXPECT_EQ(model.saveDestinationButtonText(), "P5");
    EXPECT_EQ(model.view(), View::mainButtons);
}

struct ExecuteCase {
    const char* name;
    std::vector<std::pair<Mode, int>> picks;
    bool enabled;
};

void PrintTo(const ExecuteCase& c, std::ostream* out) { *out << c.name; }

class ExecuteEnabling : public ::testing::TestWithParam<ExecuteCase> { };

TEST_P(ExecuteEnabling, FollowsTheSourceAndDestinationTexts)
{
    SaveSwapModel model;
    for (const auto& [mode, number] : GetParam().picks)
        pick(model, mode, number);
    EXPECT_EQ(model.isExecuteEnabled(), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(SaveSwapModel, ExecuteEnabling,
    ::testing::Values(
        ExecuteCase { "NothingChosen", {}, false },
        ExecuteCase { "OnlySource", { { Mode::swapSource, 3 } }, false },
        ExecuteCase { "OnlyDestination", { { Mode::swapDestination, 3 } }, false },
        ExecuteCase { "SameTwice", { { Mode::swapSource, 3 }, { Mode::swapDestination, 3 } }, false },
        ExecuteCase { "TwoDifferent", { { Mode::swapSource, 3 }, { Mode::swapDestination, 7 } }, true },
        ExecuteCase { "SaveDestinationDoesNotCount", { { Mode::saveDestination, 3 }, { Mode::swapSource, 7 } }, false }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SaveSwapModel, ReadingTheSelectedPresetDisablesExecuteUntilTheNextPick)
{
    SaveSwapModel model;
    pick(model, Mode::swapSource, 3);
    pick(model, Mode::swapDestination, 7);
    model.disableExecute();
    EXPECT_FALSE(model.isExecuteEnabled());
    pick(model, Mode::swapDestination, 9);
    EXPECT_TRUE(model.isExecuteEnabled());
    EXPECT_EQ(model.swapSource(), 2);
    EXPECT_EQ(model.swapDestination(), 8);
}

TEST(SaveSwapModel, ABackgroundClickBringsBackTheMainButtonsWithTheirTextsAndPicksNothing)
{
    SaveSwapModel model;
    int picks = 0;
    model.setPresetChosen([&](int) { return ++picks > 0; });
    pick(model, Mode::swapSource, 3);
    model.openChooser(Mode::swapDestination);
    model.choosePage(2);

    model.showMainButtons();

    EXPECT_EQ(model.view(), View::mainButtons);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(model.sourceButtonText(), "P3");
    EXPECT_EQ(model.destinationButtonText(), "Dest");
    EXPECT_EQ(model.saveDestinationButtonText(), "P1");
}

} // namespace
} // namespace calyra
