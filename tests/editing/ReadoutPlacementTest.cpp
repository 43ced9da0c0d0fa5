/*
 * Checks where the read-out box goes beside a handle, given the plot and the other handles it
 * should not cover. Each case is one call with a fixed read-out size and the exact rectangle
 * expected back. Together the cases walk through the order of preference: right, left, above,
 * below, then a fallback.
 */
#include "editing/ReadoutPlacement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

using Box = juce::Rectangle<int>;

// A 542 x 256 plot, 18-pixel handles and a read-out of 150 x 20 pixels.
const Box plot { 0, 0, 542, 256 };
constexpr int readoutWidthPx = 150;
constexpr int readoutHeightPx = 20;

Box handleAt(int x, int y)
{
    return { x, y, 18, 18 };
}

struct PlacementCase {
    const char* name;
    Box handle;
    std::vector<Box> otherHandles;
    Box readout;
};

void PrintTo(const PlacementCase& placement, std::ostream* out)
{
    *out << placement.name;
}

class ReadoutPlaces : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(ReadoutPlaces, StandBesideTheHandleWithoutHidingAnother)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(ReadoutPlacement::place(c.handle, readoutWidthPx, readoutHeightPx, plot, c.otherHandles), c.readout);
}

// A 4-pixel gap separates handle and read-out. For a handle at (200, 100), right starts at 200 +
// 18 + 4 = 222, left at 200 - 4 - 150 = 46, and above is centred at 200 + 9 - 75 = 134 with its
// top at 100 - 4 - 20 = 76. If every place hides a handle, the read-out goes right, or left where
// the right would leave the plot.
INSTANTIATE_TEST_SUITE_P(Plot, ReadoutPlaces,
    ::testing::Values(PlacementCase { "RightWhereNothingIsInTheWay", handleAt(100, 100), {}, { 122, 99, 150, 20 } },
        PlacementCase { "KeptInsideThePlotAtItsTop", handleAt(100, 0), {}, { 122, 0, 150, 20 } },
        PlacementCase { "LeftAtThePlotsRightEnd", handleAt(500, 100), {}, { 346, 99, 150, 20 } },
        PlacementCase {
            "LeftWhereTheRightWouldHideAHandle", handleAt(200, 100), { handleAt(300, 100) }, { 46, 99, 150, 20 } },
        PlacementCase { "AboveWhereBothSidesWouldHideHandles", handleAt(200, 100),
            { handleAt(300, 100), handleAt(100, 100) }, { 134, 76, 150, 20 } },
        PlacementCase { "BelowWhereAboveWouldLeaveThePlot", handleAt(200, 5), { handleAt(300, 5), handleAt(100, 5) },
            { 134, 27, 150, 20 } },
        PlacementCase { "RightWhereEveryPlaceWouldHideAHandle", handleAt(200, 100),
            { handleAt(300, 100), handleAt(100, 100), handleAt(209, 70), handleAt(209, 130) }, { 222, 99, 150, 20 } },
        PlacementCase { "LeftAtTheRightEndWhereEveryPlaceWouldHideAHandle", handleAt(500, 100),
            { handleAt(400, 100), handleAt(460, 70), handleAt(460, 130) }, { 346, 99, 150, 20 } }),
    [](const ::testing::TestParamInfo<PlacementCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
