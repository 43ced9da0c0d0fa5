/*
 * Fills raw preset images with titles and checks what PresetTitles shows and selects, including
 * indexes outside its list.
 */
#include "flows/PresetTitles.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

void putTitle(std::uint8_t* destination, const std::string& text)
{
    // Pads with spaces and adds no terminator; the text must fit into titleSize.
    std::fill_n(destination, PresetImageLayout::titleSize, ' ');
    std::copy(text.begin(), text.end(), destination);
}

TEST(PresetTitles, ShowsEveryTitleReadAndSelectsTheFirstPresetWithItsSecondReading)
{
    ReadAllImage all {};
    for (int preset = 0; preset < PresetTitles::presetCount; ++preset)
        putTitle(all.data() + PresetImageLayout::readAllTitleOffset(preset), "Preset " + std::to_string(preset));
    OnePresetImage first {};
    // Preset 0 now has two titles, "Preset 0" and "Reread"; the second reading must win.
    putTitle(first.data() + PresetImageLayout::onePresetTitleOffset, "Reread");

    PresetTitles titles;
    // Moves the selection away from 0, so that finding 0 afterwards is the work of showAllPresets.
    titles.selectPreset(12);
    titles.showAllPresets(all, first);

    EXPECT_EQ(titles.selectedIndex(), 0);
    EXPECT_EQ(PresetTitles::text(titles.title(0)), "Reread");
    EXPECT_EQ(PresetTitles::text(titles.title(1)), "Preset 1");
    EXPECT_EQ(PresetTitles::text(titles.title(63)), "Preset 63");
    EXPECT_EQ(titles.currentTitle(), titles.title(0));
}

TEST(PresetTitles, IgnoresPresetsOutsideTheList)
{
    PresetTitles titles;
    std::uint8_t text[PresetImageLayout::titleSize];
    putTitle(text, "Out of range");
    // 64 is the first index past the end, as 63 is the last preset.
    titles.showTitle(64, text);
    titles.showTitle(-1, text);
    titles.selectPreset(64);

    EXPECT_EQ(titles.selectedIndex(), 0);
    // Still empty, so index 64 was dropped and not clamped to the last preset.
    EXPECT_EQ(PresetTitles::text(titles.title(63)), "");
}

} // namespace
} // namespace calyra
