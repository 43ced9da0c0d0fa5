/*
 * Reads typed text into knob values and words for the user. read() splits the text into a number
 * and a unit, converts it to the knob's own scale, then snaps it to the range and reports any
 * limiting. readBand() first cuts a whole line into parts, decides from each part's form which
 * knob it belongs to, and hands it to read() with that knob's range.
 */
#include "editing/TypedValue.h"

#include "eq/PresetRecord.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

namespace calyra {

namespace {

constexpr double hzPerKhz = 1000.0;
constexpr double gainBytesPerDb = 5.0;
constexpr double flatGainByte = 75.0;

std::string lowered(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks alone has no last character to cut at, so it ends here.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The number at the start of `text` and what follows it, trimmed.
std::optional<std::pair<double, std::string>> numberAndRest(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    // An unmoved end means no number was found. Infinities and NaN, which strtod also accepts, are
    // refused too.
    if (end == begin || !std::isfinite(number))
        return std::nullopt;
    // strtod reads hexadecimal and exponents too; a person types neither.
    const std::string read(begin, static_cast<std::size_t>(end - begin));
    if (read.find_first_of("xXeEpPnN") != std::string::npos)
        return std::nullopt;
    return std::make_pair(number, trimmed(std::string(end)));
}

// The text without a leading `prefix` (a "Q" before the number).
std::string withoutPrefix(const std::string& text, const std::string& prefix)
{
    // rfind from position 0 can match only at the start.
    return text.rfind(prefix, 0) == 0 ? trimmed(text.substr(prefix.size())) : text;
}

const char* example(KnobUnit unit)
{
    switch (unit) {
    case KnobUnit::hertz:
        return "a frequency such as 1.2k or 1200 Hz";
    case KnobUnit::gainByte:
        return "a gain in dB such as -3 or +1.5";
    case KnobUnit::qByte:
        return "a Q such as 0.7";
    case KnobUnit::position:
        break;
    }
    return "a number from 0 to 100";
}

// The typed value in the knob's own unit, or nothing when the text is not
// one of the forms the unit takes.
std::optional<double> knobValueOf(const std::string& text, KnobUnit unit)
{
    const std::string lower = lowered(trimmed(text));
    // The text is already in lower case, so "Q 0.7" and "q0.7" both lose their prefix; for the
    // other units a "q" makes the text unreadable.
    const auto parsed = numberAndRest(unit == KnobUnit::qByte ? withoutPrefix(lower, "q") : lower);
    if (!parsed)
        return std::nullopt;
    const auto& [number, unitText] = *parsed;
    switch (unit) {
    case KnobUnit::hertz:
        if (unitText.empty() || unitText == "hz")
            return number;
        if (unitText == "k" || unitText == "khz")
            return number * hzPerKhz;
        return std::nullopt;
    case KnobUnit::gainByte:
        if (!unitText.empty() && unitText != "db")
            return std::nullopt;
        // Zero decibels is byte 75, so -3 dB gives 75 - 15 = 60.
        return flatGainByte + number * gainBytesPerDb;
    // A Q of 0.7 works out at 6.15 and becomes byte 6. Because of the rounding, 8.04 counts as
    // byte 81 and is not reported as too high.
    case KnobUnit::qByte:
        if (!unitText.empty())
            return std::nullopt;
        // The byte whose Q is nearest: q = byte·7.9/81 + 0.1.
        return std::round((number - 0.1) * 81.0 / 7.9);
    case KnobUnit::position:
        if (!unitText.empty() && unitText != "%")
            return std::nullopt;
        return number;
    }
    return std::nullopt;
}

} // namespace

namespace {

constexpr double lowestHz = 20.0;

// The parts of a typed band: each number with the unit that follows it, a
// "Q" with the number after it.
std::vector<std::string> bandParts(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    std::vector<std::string> parts;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string word = lowered(words[index]);
        const bool unitAlone = word == "hz" || word == "khz" || word == "k" || word == "db";
        // A unit typed after a space belongs to the number before it: "1.2 kHz -3 dB Q 0.7" yields
        // "1.2 khz", "-3 db" and "q 0.7". A unit with nothing before it becomes a part of its own,
        // which read() then refuses.
        if (unitAlone && !parts.empty())
            parts.back() += " " + word;
        else if (word == "q" && index + 1 < words.size())
            parts.push_back(word + " " + words[++index]);
        else
            parts.push_back(word);
    }
    return parts;
}

// Expects a part that is not empty, which bandParts guarantees. Units are tested before signs and
// the leading Q, so "-3k" is taken as a frequency and then limited, not as a gain.
KnobUnit unitOfPart(const std::string& part)
{
    const auto ends = [&part](const std::string& end) {
        return part.size() >= end.size() && part.compare(part.size() - end.size(), end.size(), end) == 0;
    };
    if (ends("hz") || ends("k"))
        return KnobUnit::hertz;
    if (ends("db") || part[0] == '-' || part[0] == '+')
        return KnobUnit::gainByte;
    if (part[0] == 'q')
        return KnobUnit::qByte;
    // Text without a number reads as 0 here and so goes to Q, where read() refuses it.
    const double number = std::strtod(part.c_str(), nullptr);
    return number >= lowestHz ? KnobUnit::hertz : KnobUnit::qByte;
}

} // namespace

TypedValue::BandReading TypedValue::readBand(const std::string& text)
{
    BandReading band;
    const std::vector<std::string> parts = bandParts(text);
    // Starts true only if there is something to read; one refused part then makes the whole band
    // not understood, though the other parts keep their readings.
    band.understood = !parts.empty();
    for (const std::string& part : parts) {
        const KnobUnit unit = unitOfPart(part);
        Reading& slot = unit == KnobUnit::hertz ? band.frequency : unit == KnobUnit::gainByte ? band.gain : band.q;
        const KnobRange range = unit == KnobUnit::hertz ? KnobRange::frequencyRange()
            : unit == KnobUnit::gainByte                ? KnobRange::byteRange(150)
                                                        : KnobRange::byteRange(81);
        // When two parts name the same knob, the later reading replaces the earlier one, while the
        // words of both are kept.
        slot = read(part, unit, range);
        band.understood = band.understood && slot.understood;
        if (!slot.said.empty())
            band.said += (band.said.empty() ? "" : " ") + slot.said;
    }
    if (parts.empty())
        band.said = "Nothing was typed: the band stays as it was.";
    return band;
}

// When the text is refused, knobValue stays 0, so callers must look at understood before using it.
TypedValue::Reading TypedValue::read(const std::string& text, KnobUnit unit, const KnobRange& range)
{
    Reading reading;
    const auto value = knobValueOf(text, unit);
    if (!value) {
        reading.said = "'" + trimmed(text) + "' is not " + example(unit) + ": the value stays as it was.";
        return reading;
    }
    reading.understood = true;
    reading.knobValue = range.snap(*value);
    // Compared before snapping, so rounding to a step goes unmentioned: 440.4 Hz quietly becomes
    // 440, whereas 25k is set to 20000 and reported.
    const bool below = *value < range.minimum;
    reading.clamped = below || *value > range.maximum;
    if (reading.clamped)
        reading.said = "'" + trimmed(text) + "' is " + (below ? "below the lowest" : "above the highest")
            + " value: " + ValueText::knobValue(unit, reading.knobValue) + " is set.";
    return reading;
}

} // namespace calyra
