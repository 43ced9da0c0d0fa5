/*
 * Feeds typed texts to `TypedValue::read` and `TypedValue::readBand` and checks what comes back by
 * turning each knob value into text again with `ValueText::knobValue`. Comparing texts rather than
 * raw numbers lets a case state what a user would then see, including the rounding to the knob's
 * steps. The first table covers one knob with a known unit. The second covers a whole band, where
 * the unit of each word has to be found from the text itself.
 */
#include "editing/TypedValue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace calyra {
namespace {

// One typed text for one knob. `shown` is compared only when `understood` is true, so the refused
// rows leave it empty.
struct TypedCase {
    const char* name;
    const char* typed;
    KnobUnit unit;
    bool understood;
    const char* shown; // the value as the knob then shows it
    bool clamped;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `TypedCase`. A failing case is then printed by its name.
void PrintTo(const TypedCase& typedCase, std::ostream* out)
{
    *out << typedCase.name;
}

// Gives each unit the range its knob has: gain bytes run to 150 and Q bytes to 81. `position`
// leaves the switch and takes the simple range at the end, so every path returns a range.
KnobRange rangeOf(KnobUnit unit)
{
    switch (unit) {
    case KnobUnit::hertz:
        return KnobRange::frequencyRange();
    case KnobUnit::gainByte:
        return KnobRange::byteRange(150);
    case KnobUnit::qByte:
        return KnobRange::byteRange(81);
    case KnobUnit::position:
        break;
    }
    return KnobRange::simpleRange();
}

class TypedValues : public testing::TestWithParam<TypedCase> { };

TEST_P(TypedValues, AreReadInTheKnobsUnit)
{
    const TypedCase& typed = GetParam();
    const TypedValue::Reading reading = TypedValue::read(typed.typed, typed.unit, rangeOf(typed.unit));

    EXPECT_EQ(reading.understood, typed.understood);
    EXPECT_EQ(reading.clamped, typed.clamped);
    // Words are expected exactly when something needs telling: the text was refused or its value
    // was limited. A plain success must stay silent.
    EXPECT_EQ(reading.said.empty(), typed.understood && !typed.clamped) << reading.said;
    if (typed.understood) {
        EXPECT_EQ(ValueText::knobValue(typed.unit, reading.knobValue), typed.shown);
    }
}

// Q lands on the nearest byte step, so 0.7 shows as 0.69 and 2 as 1.95. A gain of 20 is limited to
// +15.0 dB and still counts as understood. The names become test names, so they must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(Texts, TypedValues,
    testing::Values(TypedCase { "KiloShort", "1.2k", KnobUnit::hertz, true, "1.2 kHz", false },
        TypedCase { "Hertz", "1200 Hz", KnobUnit::hertz, true, "1.2 kHz", false },
        TypedCase { "KiloHertzAnyCase", " 2.5 KHZ ", KnobUnit::hertz, true, "2.5 kHz", false },
        TypedCase { "PlainHertz", "440", KnobUnit::hertz, true, "440 Hz", false },
        TypedCase { "FrequencyTooHigh", "25k", KnobUnit::hertz, true, "20 kHz", true },
        TypedCase { "FrequencyTooLow", "5 Hz", KnobUnit::hertz, true, "20 Hz", true },
        TypedCase { "FrequencyWithAGainUnit", "3 dB", KnobUnit::hertz, false, "", false },
        TypedCase { "MinusThree", "-3", KnobUnit::gainByte, true, "-3.0 dB", false },
        TypedCase { "PlusWithDecibels", "+1.4 dB", KnobUnit::gainByte, true, "+1.4 dB", false },
        TypedCase { "GainTooHigh", "20", KnobUnit::gainByte, true, "+15.0 dB", true },
        TypedCase { "QPlain", "0.7", KnobUnit::qByte, true, "Q 0.69", false },
        TypedCase { "QWithItsLetter", "Q 2", KnobUnit::qByte, true, "Q 1.95", false },
        TypedCase { "QTooHigh", "12", KnobUnit::qByte, true, "Q 8.00", true },
        TypedCase { "Position", "55", KnobUnit::position, true, "55", false },
        TypedCase { "Words", "loud", KnobUnit::gainByte, false, "", false },
        TypedCase { "Empty", "", KnobUnit::qByte, false, "", false },
        TypedCase { "Hexadecimal", "0x10", KnobUnit::position, false, "", false }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The words quote the typed text and, for a limited value, name the limit in the knob's own unit.
TEST(TypedValueWords, SayWhatWasSetOrWhatIsExpected)
{
    EXPECT_EQ(TypedValue::read("25k", KnobUnit::hertz, KnobRange::frequencyRange()).said,
        "'25k' is above the highest value: 20 kHz is set.");
    EXPECT_EQ(TypedValue::read("loud", KnobUnit::gainByte, KnobRange::byteRange(150)).said,
        "'loud' is not a gain in dB such as -3 or +1.5: the value stays as it was.");
}

// A band typed over its read-out: which values it sets, as the knobs then
// show them ("" where the value was not typed).
struct BandCase {
    const char* name;
    const char* typed;
    bool understood;
    const char* frequency;
    const char* gain;
    const char* q;
};

void PrintTo(const BandCase& bandCase, std::ostream* out)
{
    *out << bandCase.name;
}

class TypedBands : public testing::TestWithParam<BandCase> { };

TEST_P(TypedBands, SetTheValuesTheyName)
{
    const BandCase& typed = GetParam();
    const TypedValue::BandReading band = TypedValue::readBand(typed.typed);
    // Gives empty text for a value that was not typed, which matches the "" in the table.
    const auto shown = [](const TypedValue::Reading& reading, KnobUnit unit) {
        return reading.understood ? ValueText::knobValue(unit, reading.knobValue) : std::string();
    };

    EXPECT_EQ(band.understood, typed.understood) << band.said;
    if (typed.understood) {
        EXPECT_EQ(shown(band.frequency, KnobUnit::hertz), typed.frequency);
        EXPECT_EQ(shown(band.gain, KnobUnit::gainByte), typed.gain);
        EXPECT_EQ(shown(band.q, KnobUnit::qByte), typed.q);
    }
}

// A bare number is sorted by its form and size: -3 is a gain, 0.7 a Q and 440 a frequency. One
// word that is not understood refuses the whole text, even after a good "1.2k".
INSTANTIATE_TEST_SUITE_P(Texts, TypedBands,
    testing::Values(
        BandCase { "AsTheReadOutShowsIt", "1.25 kHz  +3.0 dB  Q 0.71", true, "1.25 kHz", "+3.0 dB", "Q 0.69" },
        BandCase { "KiloShort", "1.2k", true, "1.2 kHz", "", "" },
        BandCase { "HertzApart", "1200 Hz", true, "1.2 kHz", "", "" },
        BandCase { "AGainAlone", "-3", true, "", "-3.0 dB", "" }, BandCase { "AQAlone", "0.7", true, "", "", "Q 0.69" },
        BandCase { "ABareFrequency", "440", true, "440 Hz", "", "" },
        BandCase { "OneWordNotUnderstood", "1.2k loud", false, "", "", "" },
        BandCase { "Nothing", "   ", false, "", "", "" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
