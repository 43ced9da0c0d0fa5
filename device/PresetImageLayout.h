#pragma once

#include "eq/PresetRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace calyra {

// The memory images the preset transfer operations fill and send.
struct PresetImageLayout {
    static constexpr int presetCount = 64;
    // A preset's parameter block travels in two halves.
    static constexpr std::size_t blockSize = PresetRecord::size;
    static constexpr std::size_t halfSize = PresetRecord::halfSize;
    static constexpr std::size_t titleSize = 14;

    // Read-all image: 64 blocks back to back, then 64 titles back to back.
    static constexpr std::size_t readAllSize = 8320;
    static constexpr std::size_t readAllTitlesOffset = 7424;
    static constexpr std::size_t readAllBlockOffset(int preset) { return position(preset) * blockSize; }
    static constexpr std::size_t readAllTitleOffset(int preset)
    {
        return readAllTitlesOffset + position(preset) * titleSize;
    }

    // One-preset image: the block, then its title.
    static constexpr std::size_t onePresetSize = 130;
    static constexpr std::size_t onePresetTitleOffset = 116;

    // Slot image (write-all, and a backup file's body): 64 slots of 128 bytes
    // holding a block each, then 64 title slots of 16 bytes.
    static constexpr std::size_t slotImageSize = 9216;
    static constexpr std::size_t slotSize = 128;
    static constexpr std::size_t titleSlotsOffset = 8192;
    static constexpr std::size_t titleSlotSize = 16;
    static constexpr std::size_t slotOffset(int preset) { return position(preset) * slotSize; }
    static constexpr std::size_t titleSlotOffset(int preset)
    {
        return titleSlotsOffset + position(preset) * titleSlotSize;
    }

    // A preset number (0 to 63, never negative) as a place in an image.
    static constexpr std::size_t position(int preset) { return static_cast<std::size_t>(preset); }
};

using ReadAllImage = std::array<std::uint8_t, PresetImageLayout::readAllSize>;
using OnePresetImage = std::array<std::uint8_t, PresetImageLayout::onePresetSize>;
using SlotImage = std::array<std::uint8_t, PresetImageLayout::slotImageSize>;

} // namespace calyra
