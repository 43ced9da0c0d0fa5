#pragma once

#include "device/PresetImageLayout.h"

#include <array>
#include <cstdint>
#include <string>

namespace calyra {

using PresetTitle = std::array<std::uint8_t, PresetImageLayout::titleSize>;

// The pedal's preset titles as the window knows them, and which preset is
// selected: what the preset list shows, and what a single read or write
// addresses.
class PresetTitles {
public:
    static constexpr int presetCount = PresetImageLayout::presetCount;

    // Blank titles, preset 0 selected.
    PresetTitles();

    // Out-of-range presets are ignored.
    void showTitle(int preset, const std::uint8_t* title);
    void selectPreset(int preset);

    // After reading all presets: every title of the read-all image, preset 0
    // selected, and preset 0's title as its second read gave it.
    void showAllPresets(const ReadAllImage& presets, const OnePresetImage& firstPreset);

    int selectedIndex() const { return selected; }
    const PresetTitle& title(int preset) const;
    // The title a write of the selected preset sends.
    const PresetTitle& currentTitle() const { return title(selected); }

    // The title as text, trailing spaces and zero bytes removed.
    static std::string text(const PresetTitle& title);

private:
    static bool isPreset(int preset) { return preset >= 0 && preset < presetCount; }

    std::array<PresetTitle, presetCount> titles {};
    int selected = 0;
};

} // namespace calyra
