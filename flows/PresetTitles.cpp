/*
 * Keeps one fixed-size title per preset and the selected index, filled from the images read from
 * the pedal.
 */
#include "flows/PresetTitles.h"

#include <algorithm>

namespace calyra {

PresetTitles::PresetTitles()
{
    for (PresetTitle& title : titles)
        title.fill(' ');
}

void PresetTitles::showTitle(int preset, const std::uint8_t* title)
{
    if (isPreset(preset))
        std::copy_n(title, PresetImageLayout::titleSize, titles[static_cast<std::size_t>(preset)].begin());
}

void PresetTitles::selectPreset(int preset)
{
    if (isPreset(preset))
        selected = preset;
}

// The order matters: the loop also sets preset 0 from the read-all image, and the last line
// replaces that with the title of its second read.
void PresetTitles::showAllPresets(const ReadAllImage& presets, const OnePresetImage& firstPreset)
{
    for (int preset = presetCount - 1; preset >= 0; --preset)
        showTitle(preset, presets.data() + PresetImageLayout::readAllTitleOffset(preset));
    selectPreset(0);
    showTitle(0, firstPreset.data() + PresetImageLayout::onePresetTitleOffset);
}

const PresetTitle& PresetTitles::title(int preset) const
{
    return titles.at(static_cast<std::size_t>(preset));
}

std::string PresetTitles::text(const PresetTitle& title)
{
    std::string result(title.begin(), title.end());
    // The explicit length 2 keeps the zero byte in the search set. A title of nothing but spaces
    // and zeros finds no end and becomes empty.
    const std::size_t end = result.find_last_not_of(std::string(" \0", 2));
    result.erase(end == std::string::npos ? 0 : end + 1);
    return result;
}

} // namespace calyra
