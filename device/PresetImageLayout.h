#pragma once

#include "device/PedalGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace calyra {

// The memory images the preset transfer operations fill and send, laid out
// from the pedal's geometry.
struct PresetImageLayout {
    static constexpr int presetCount = PedalGeometry::presetCount;
    // A preset's parameter block travels in two halves.
    static constexpr std::size_t blockSize = PedalGeometry::blockSize;
    static constexpr std::size_t halfSize = PedalGeometry::halfSize;
    static constexpr std::size_t titleSize = PedalGeometry::titleSize;
    // The count as a number of places in an image.
    static constexpr std::size_t places = static_cast<std::size_t>(presetCount);

    // Read-all image: every block back to back, then every title back to back.
    static constexpr std::size_t readAllTitlesOffset = places * blockSize;
    static constexpr std::size_t readAllSize = readAllTitlesOffset + places * titleSize;
    static constexpr std::size_t readAllBlockOffset(int preset) { return position(preset) * blockSize; }
    static constexpr std::size_t readAllTitleOffset(int preset)
    {
        return readAllTitlesOffset + position(preset) * titleSize;
    }

    // One-preset image: the block, then its title.
    static constexpr std::size_t onePresetTitleOffset = blockSize;
    static constexpr std::size_t onePresetSize = blockSize + titleSize;

    // Slot image (write-all, and a backup file's body): a slot holding a
    // block for every preset, then a title slot for every preset.
    static constexpr std::size_t slotSize = PedalGeometry::slotSize;
    static constexpr std::size_t titleSlotSize = PedalGeometry::titleSlotSize;
    static constexpr std::size_t titleSlotsOffset = places * slotSize;
    static constexpr std::size_t slotImageSize = titleSlotsOffset + places * titleSlotSize;
    static constexpr std::size_t slotOffset(int preset) { return position(preset) * slotSize; }
    static constexpr std::size_t titleSlotOffset(int preset)
    {
        return titleSlotsOffset + position(preset) * titleSlotSize;
    }

    // A preset number (0 to the last, never negative) as a place in an image.
    static constexpr std::size_t position(int preset) { return static_cast<std::size_t>(preset); }
};

// The last preset's block and title end where each image ends.
static_assert(PresetImageLayout::readAllTitleOffset(PedalGeometry::lastPreset) + PresetImageLayout::titleSize
        == PresetImageLayout::readAllSize,
    "read-all image");
static_assert(PresetImageLayout::readAllBlockOffset(PedalGeometry::lastPreset) + PresetImageLayout::blockSize
        == PresetImageLayout::readAllTitlesOffset,
    "read-all image");
static_assert(PresetImageLayout::titleSlotOffset(PedalGeometry::lastPreset) + PresetImageLayout::titleSlotSize
        == PresetImageLayout::slotImageSize,
    "slot image");
static_assert(PresetImageLayout::slotOffset(PedalGeometry::lastPreset) + PresetImageLayout::slotSize
        == PresetImageLayout::titleSlotsOffset,
    "slot image");

using ReadAllImage = std::array<std::uint8_t, PresetImageLayout::readAllSize>;
using OnePresetImage = std::array<std::uint8_t, PresetImageLayout::onePresetSize>;
using SlotImage = std::array<std::uint8_t, PresetImageLayout::slotImageSize>;

} // namespace calyra
