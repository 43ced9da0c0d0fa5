/*
 * Checks two sets of calculations: limiting and rounding a knob value, and converting between plot
 * pixels and frequency or gain. A table of cases feeds the rounding test one range, input and
 * result at a time. The mapping tests build a map from a plot size and compare both directions,
 * including values outside the limits.
 */
#include "editing/KnobRange.h"
#include "editing/PlotMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace calyra {
namespace {

struct SnapCase {
    // Also becomes the suffix of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    KnobRange range;
    double value;
    double snapped;
};

void PrintTo(const SnapCase& c, std::ostream* os)
{
    *os << c.name;
}

class KnobSnap : public ::testing::TestWithParam<SnapCase> { };

TEST_P(KnobSnap, LimitsAndRoundsToTheStep)
{
    EXPECT_EQ(GetParam().range.snap(GetParam().value), GetParam().snapped);
}

INSTANTIATE_TEST_SUITE_P(Values, KnobSnap,
    ::testing::Values(SnapCase { "FrequencyRoundsUp", KnobRange::frequencyRange(), 643.5, 644.0 },
        SnapCase { "FrequencyRoundsDown", KnobRange::frequencyRange(), 19999.4, 19999.0 },
        SnapCase { "FrequencyBelowRange", KnobRange::frequencyRange(), 3.0, 20.0 },
        SnapCase { "FrequencyAboveRange", KnobRange::frequencyRange(), 30000.0, 20000.0 },
        SnapCase { "GainAboveRange", KnobRange::byteRange(150), 151.0, 150.0 },
        SnapCase { "QBelowRange", KnobRange::byteRange(81), -2.0, 0.0 },
        SnapCase { "SimpleHalfStep", KnobRange::simpleRange(), 79.5, 80.0 },
        SnapCase { "NotANumber", KnobRange::simpleRange(), std::nan(""), 0.0 }),
    [](const ::testing::TestParamInfo<SnapCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PlotMapping, HandlesSpanThePlotAreaFrom20HzTo20kHzAndByte0To150)
{
    // A handle is 18 pixels wide and high, so its corner can travel 542 - 18 = 524 pixels across
    // and 256 - 18 = 238 down.
    const PlotMapping map(542, 256);
    EXPECT_EQ(map.plotWidth(), 524);
    EXPECT_EQ(map.plotHeight(), 238);
    EXPECT_EQ(map.handleX(20), 0);
    EXPECT_EQ(map.handleX(20000), 524);
    EXPECT_EQ(map.handleY(150), 0);
    EXPECT_EQ(map.handleY(0), 238);
    EXPECT_EQ(map.handleY(75), 119); // 0 dB: the centre on the middle line
    EXPECT_NEAR(map.frequencyAtHandleX(0), 20.0, 1e-4);
    EXPECT_NEAR(map.frequencyAtHandleX(524), 20000.0, 0.01);
    EXPECT_NEAR(map.frequencyAtHandleX(262), 632.46, 0.01); // 20·1000^0.5
    EXPECT_EQ(map.gainByteAtHandleY(0), 150.0);
    EXPECT_EQ(map.gainByteAtHandleY(238), 0.0);
}

TEST(PlotMapping, OutOfRangeValuesKeepTheHandleOnThePlot)
{
    const PlotMapping map(542, 256);
    EXPECT_EQ(map.handleX(0), 0);
    EXPECT_EQ(map.handleX(5), 0);
    EXPECT_EQ(map.handleX(65535), 524);
    EXPECT_EQ(map.handleY(255), 0);
    EXPECT_EQ(map.clampHandleX(-30), 0);
    EXPECT_EQ(map.clampHandleY(1000), 238);
}

TEST(PlotMapping, APlotSmallerThanAHandleMapsEverythingToTheCorner)
{
    const PlotMapping map(10, 12);
    EXPECT_EQ(map.plotWidth(), 0);
    EXPECT_EQ(map.plotHeight(), 0);
    EXPECT_EQ(map.handleX(1000), 0);
    EXPECT_EQ(map.handleY(100), 0);
    // With no travel left there is no span to divide by; position 0 then gives 20 Hz and the
    // middle gain byte, 75.
    EXPECT_EQ(map.frequencyAtHandleX(0), 20.0);
    EXPECT_EQ(map.gainByteAtHandleY(0), 75.0);
}

TEST(PlotMapping, GridLinesCarryNoMargin)
{
    const PlotMapping map(542, 256);
    EXPECT_EQ(map.gridLineX(20), 0);
    EXPECT_EQ(map.gridLineX(20000), 524);
    // Gain lines use the full 256 pixels, not the handle's 238: 7.5 lies a quarter of the way down
    // from +15, at 256 / 4 = 64.
    EXPECT_EQ(map.gridLineY(-15), 256);
    EXPECT_EQ(map.gridLineY(0), 128);
    EXPECT_EQ(map.gridLineY(7.5), 64);
}

} // namespace
} // namespace calyra
