/*
 * Pins the exact texts that `ValueText` makes for knobs, plot scales and the band read-out, and
 * then the unit each knob has on each EQ page. The two belong together, because a knob's unit
 * decides how its stored number is written. The text checks call `ValueText` directly with
 * numbers. The page check needs an `EditingModel`, whose knobs change their unit with the chosen
 * mode.
 */
#include "editing/ValueText.h"
#include "editing/EditingModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace calyra {
namespace {

// `value` is the number the knob holds, which for gain and Q is a byte and not decibels or a Q
// factor.
struct TextCase {
    const char* name;
    KnobUnit unit;
    double value;
    const char* text;
};

void PrintTo(const TextCase& textCase, std::ostream* out)
{
    *out << textCase.name;
}

class KnobValueText : public testing::TestWithParam<TextCase> { };

TEST_P(KnobValueText, IsWrittenInTheUnitOfWhatTheKnobStandsFor)
{
    EXPECT_EQ(ValueText::knobValue(GetParam().unit, GetParam().value), GetParam().text);
}

// Gain bytes count 0.2 dB steps from 75, so 76 is +0.2 dB and 150 is 75 * 0.2 = +15.0 dB. A
// frequency is rounded to whole hertz before its unit is chosen: 999.6 becomes 1000 and so reads
// "1 kHz", not "1000 Hz". Kilohertz drop trailing zeros, while gain keeps one decimal and Q two.
INSTANTIATE_TEST_SUITE_P(Values, KnobValueText,
    testing::Values(TextCase { "LowestFrequency", KnobUnit::hertz, 20, "20 Hz" },
        TextCase { "FrequencyBelowAKilohertz", KnobUnit::hertz, 644, "644 Hz" },
        TextCase { "FrequencyRoundedToWholeHertz", KnobUnit::hertz, 999.4, "999 Hz" },
        TextCase { "FrequencyRoundingUpToAKilohertz", KnobUnit::hertz, 999.6, "1 kHz" },
        TextCase { "FrequencyInKilohertz", KnobUnit::hertz, 1250, "1.25 kHz" },
        TextCase { "FrequencyInKilohertzOneDecimal", KnobUnit::hertz, 2500, "2.5 kHz" },
        TextCase { "HighestFrequency", KnobUnit::hertz, 20000, "20 kHz" },
        TextCase { "LowestGain", KnobUnit::gainByte, 0, "-15.0 dB" },
        TextCase { "FlatGain", KnobUnit::gainByte, 75, "0.0 dB" },
        TextCase { "OneStepOfGain", KnobUnit::gainByte, 76, "+0.2 dB" },
        TextCase { "OneStepBelowFlat", KnobUnit::gainByte, 74, "-0.2 dB" },
        TextCase { "HighestGain", KnobUnit::gainByte, 150, "+15.0 dB" },
        TextCase { "NarrowestQ", KnobUnit::qByte, 81, "Q 8.00" }, TextCase { "WidestQ", KnobUnit::qByte, 0, "Q 0.10" },
        TextCase { "MiddleQ", KnobUnit::qByte, 40, "Q 4.00" },
        TextCase { "SimpleKnobPosition", KnobUnit::position, 64, "64" }),
    [](const testing::TestParamInfo<TextCase>& caseInfo) { return std::string(caseInfo.param.name); });

// `frequency` picks the scale: true for the frequency labels, false for the gain labels.
struct ScaleCase {
    const char* name;
    bool frequency;
    double value;
    const char* label;
};

void PrintTo(const ScaleCase& scaleCase, std::ostream* out)
{
    *out << scaleCase.name;
}

class PlotScaleLabel : public testing::TestWithParam<ScaleCase> { };

TEST_P(PlotScaleLabel, IsShortWithItsUnitNamedOnceOnTheScale)
{
    const ScaleCase& c = GetParam();
    EXPECT_EQ(c.frequency ? ValueText::frequencyScaleLabel(c.value) : ValueText::gainScaleLabel(c.value), c.label);
}

INSTANTIATE_TEST_SUITE_P(Labels, PlotScaleLabel,
    testing::Values(ScaleCase { "FiftyHertz", true, 50, "50" }, ScaleCase { "FiveHundredHertz", true, 500, "500" },
        ScaleCase { "OneKilohertz", true, 1000, "1k" }, ScaleCase { "TenKilohertz", true, 10000, "10k" },
        ScaleCase { "PlusSevenAndAHalfDecibels", false, 7.5, "+7.5" }, ScaleCase { "ZeroDecibels", false, 0.0, "0" },
        ScaleCase { "MinusSevenAndAHalfDecibels", false, -7.5, "-7.5" }),
    [](const testing::TestParamInfo<ScaleCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Gain byte 90 is 15 steps above flat, 15 * 0.2 = +3.0 dB. Two spaces part the three values.
TEST(BandReadout, NamesFrequencyGainAndQTogether)
{
    EXPECT_EQ(ValueText::bandReadout(1250, 90, 40), "1.25 kHz  +3.0 dB  Q 4.00");
}

struct PageCase {
    const char* name;
    int eqModeItem;
    KnobUnit knob1;
    KnobUnit knob2;
    KnobUnit knob3;
};

void PrintTo(const PageCase& pageCase, std::ostream* out)
{
    *out << pageCase.name;
}

class KnobUnitOfPage : public testing::TestWithParam<PageCase> { };

// The mode has to be chosen before the units are read, since they follow the page shown.
TEST_P(KnobUnitOfPage, FollowsWhatEachKnobStandsForOnTheShownPage)
{
    auto model = std::make_unique<EditingModel>();
    model->pages().chooseEqMode(GetParam().eqModeItem);
    EXPECT_EQ(model->knobs().knob(0).unit, GetParam().knob1);
    EXPECT_EQ(model->knobs().knob(1).unit, GetParam().knob2);
    EXPECT_EQ(model->knobs().knob(2).unit, GetParam().knob3);
    // The fourth knob is checked on the vintage page, where it holds a gain while the first three
    // hold frequencies.
    if (GetParam().eqModeItem == 2) {
        EXPECT_EQ(model->knobs().knob(3).unit, KnobUnit::gainByte);
    }
}

// The parametric order of gain, Q, frequency is what gives knob indexes 0, 1 and 2 their meaning
// there.
INSTANTIATE_TEST_SUITE_P(Pages, KnobUnitOfPage,
    testing::Values(PageCase { "Parametric", 0, KnobUnit::gainByte, KnobUnit::qByte, KnobUnit::hertz },
        PageCase { "Simple", 1, KnobUnit::position, KnobUnit::position, KnobUnit::position },
        PageCase { "Vintage", 2, KnobUnit::hertz, KnobUnit::hertz, KnobUnit::hertz }),
    [](const testing::TestParamInfo<PageCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
