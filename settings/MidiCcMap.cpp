/*
 * Keeps one CC number per action in a vector indexed like the action table, and changes an entry
 * only after the typed text has been parsed and the index checked. Numbers are not compared with
 * each other, so two actions may hold the same one.
 */
#include "settings/MidiCcMap.h"

#include "settings/MidiActions.h"

namespace calyra {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

MidiCcMap::MidiCcMap()
{
    const int count = static_cast<int>(midiActions::all().size());
    for (int action = 0; action < count; ++action)
        numbers.push_back(action);
}

// Signs, decimal points and inner blanks are refused because each character must be a digit.
// Leading zeros are accepted: "007" gives 7.
std::optional<int> MidiCcMap::parseCcNumber(std::string_view text)
{
    const std::string_view digits = trimmed(text);
    if (digits.empty())
        return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after every digit, so the value never exceeds 127 before the next multiplication
        // and a long input cannot overflow the int. "1280" is refused at its last digit.
        if (value > highestCcNumber)
            return std::nullopt;
    }
    return value;
}

// Gives -1, which is no CC number, for an index outside the table.
int MidiCcMap::ccNumber(int actionIndex) const
{
    return exists(actionIndex) ? numbers[static_cast<std::size_t>(actionIndex)] : -1;
}

bool MidiCcMap::assign(int actionIndex, std::string_view text)
{
    const auto number = parseCcNumber(text);
    if (!number || !exists(actionIndex))
        return false;
    numbers[static_cast<std::size_t>(actionIndex)] = *number;
    return true;
}

} // namespace calyra
