/*
 * Checks the preset numbers and titles a user typed and converts them to the index and bytes the
 * program works with, setting the result only when the check passes.
 */
#include "cli/PresetArguments.h"

#include "device/PresetImageLayout.h"

#include <algorithm>
#include <cctype>

namespace calyra {

namespace {

// The digits of the highest preset number the display shows: no more are read.
constexpr std::size_t digitsOf(int number)
{
    return number < 10 ? 1 : 1 + digitsOf(number / 10);
}
constexpr std::size_t mostDigits = digitsOf(PresetImageLayout::presetCount);

} // namespace

bool PresetArguments::presetIndex(const std::string& word, int& index, std::string& error)
{
    // The length limit comes before std::stoi, which would throw on a number too large for int.
    // With 64 presets two digits are allowed: "07" gives index 6, "007" is refused. Other words
    // become 0 and fail the range check.
    const bool digits = !word.empty() && word.size() <= mostDigits
        && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    const int number = digits ? std::stoi(word) : 0;
    if (number < 1 || number > PresetImageLayout::presetCount) {
        error = "preset " + word + " is not one of 1 to " + std::to_string(PresetImageLayout::presetCount);
        return false;
    }
    index = number - 1;
    return true;
}

bool PresetArguments::title(const std::string& text, TitleBytes& title, std::string& error)
{
    if (const Outcome fits = PresetTitleText::check(text); !fits.succeeded()) {
        error = fits.context();
        return false;
    }
    title = PresetTitleText::fromText(text);
    return true;
}

} // namespace calyra
