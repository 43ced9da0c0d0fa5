/*
 * Turns frequencies, gains and raw knob values into display text through two formatters: one with
 * a fixed number of decimals, one that drops trailing zeros. Gain and Q bytes are first cut to a
 * whole byte and converted by PresetRecord, so the text shows the value of that byte. knobValue
 * picks the writer by unit and bandReadout joins three of them. No state is kept between calls.
 */
#include "editing/ValueText.h"

#include "eq/PresetRecord.h"

#include <cmath>
#include <cstdio>

namespace calyra {

namespace {

constexpr double hzPerKhz = 1000.0;

std::string formatted(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// Up to two decimals, without trailing zeros: 1 -> "1", 1.5 -> "1.5".
std::string shortDecimal(double value)
{
    std::string text = formatted("%.2f", value);
    // The decimal point stops the loop, so zeros of the whole part survive: "20.00" shrinks to
    // "20." and then to "20".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

unsigned wholeByte(double value)
{
    // Converting a negative double to unsigned is undefined, so negatives become 0. A fraction is
    // cut, not rounded: 75.9 gives 75.
    return value <= 0.0 ? 0u : static_cast<unsigned>(value);
}

} // namespace

std::string ValueText::frequency(double hz)
{
    // Rounding before the unit is chosen makes 999.6 read "1 kHz" instead of "1000 Hz".
    const double whole = std::round(hz);
    if (whole < hzPerKhz)
        return formatted("%.0f Hz", whole);
    return shortDecimal(whole / hzPerKhz) + " kHz";
}

std::string ValueText::gainOfByte(double gainByte)
{
    const double gainDb = PresetRecord::gainFromByte(wholeByte(gainByte));
    // Rounded to the byte's step before the sign is chosen: no "-0.0 dB".
    const double shownDb = std::round(gainDb * 10.0) / 10.0;
    // std::round turns -0.4 into negative zero, which compares equal to 0.0 and is replaced by a
    // plain one.
    return formatted(shownDb > 0.0 ? "+%.1f dB" : "%.1f dB", shownDb == 0.0 ? 0.0 : shownDb);
}

std::string ValueText::qOfByte(double qByte)
{
    return formatted("Q %.2f", PresetRecord::qFromByte(wholeByte(qByte)));
}

std::string ValueText::knobValue(KnobUnit unit, double value)
{
    switch (unit) {
    case KnobUnit::hertz:
        return frequency(value);
    case KnobUnit::gainByte:
        return gainOfByte(value);
    case KnobUnit::qByte:
        return qOfByte(value);
    case KnobUnit::position:
        break;
    }
    return formatted("%.0f", std::round(value));
}

std::string ValueText::bandReadout(double hz, double gainByte, double qByte)
{
    return frequency(hz) + "  " + gainOfByte(gainByte) + "  " + qOfByte(qByte);
}

std::string ValueText::frequencyScaleLabel(double hz)
{
    if (hz < hzPerKhz)
        return formatted("%.0f", hz);
    return shortDecimal(hz / hzPerKhz) + "k";
}

std::string ValueText::gainScaleLabel(double gainDb)
{
    if (gainDb == 0.0)
        return "0";
    // A negative number brings its own minus sign, so just the plus is added here.
    return (gainDb > 0.0 ? "+" : "") + shortDecimal(gainDb);
}

} // namespace calyra
