#pragma once

#include "device/PresetImageLayout.h"
#include "sim/PedalMemory.h"

#include <algorithm>
#include <cstddef>

namespace calyra::test {

// The read-all image a connection gives, from what the pedal holds.
inline ReadAllImage readAllOf(const PedalMemory& memory)
{
    ReadAllImage image {};
    for (int preset = 0; preset < PresetImageLayout::presetCount; ++preset) {
        const auto& block = memory.presetBlock(static_cast<std::size_t>(preset));
        const auto& title = memory.title(static_cast<std::size_t>(preset));
        std::copy(block.begin(), block.end(), image.begin() + PresetImageLayout::readAllBlockOffset(preset));
        std::copy(title.begin(), title.end(), image.begin() + PresetImageLayout::readAllTitleOffset(preset));
    }
    return image;
}

// The image a single read of `preset` gives, from what the pedal holds.
inline OnePresetImage onePresetOf(const PedalMemory& memory, int preset)
{
    OnePresetImage image {};
    const auto& block = memory.presetBlock(static_cast<std::size_t>(preset));
    const auto& title = memory.title(static_cast<std::size_t>(preset));
    std::copy(block.begin(), block.end(), image.begin());
    std::copy(title.begin(), title.end(), image.begin() + PresetImageLayout::onePresetTitleOffset);
    return image;
}

} // namespace calyra::test
