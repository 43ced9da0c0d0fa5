#pragma once

#include "device/PresetImageLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace calyra {

// Where everything lies in a ".bkp" file and in its body.
//
// The file is the magic followed by the body. The body is the image the
// pedal's write-all operation takes: a 128-byte slot for each preset (two
// 58-byte halves, then 12 bytes nobody reads), then a 16-byte title slot for
// each (a 14-byte title, then two spaces).
struct BackupLayout {
    static constexpr char magic[] = "VLMR_BACKUP";
    static constexpr std::size_t magicSize = 11;

    // The body is the pedal link's slot image.
    static constexpr int presetCount = PresetImageLayout::presetCount;
    static constexpr std::size_t halfSize = PresetImageLayout::halfSize;
    static constexpr std::size_t titleSize = PresetImageLayout::titleSize;
    static constexpr std::size_t slotSize = PresetImageLayout::slotSize;
    static constexpr std::size_t titleSlotSize = PresetImageLayout::titleSlotSize;
    static constexpr std::uint8_t titlePadding = 0x20;

    static constexpr std::size_t titleSlotsOffset = PresetImageLayout::titleSlotsOffset;
    static constexpr std::size_t bodySize = PresetImageLayout::slotImageSize;
    static constexpr std::size_t fileSize = magicSize + bodySize;

    static constexpr std::size_t slotOffset(int preset) { return PresetImageLayout::slotOffset(preset); }
    static constexpr std::size_t halfOffset(int preset, int half)
    {
        return slotOffset(preset) + static_cast<std::size_t>(half) * halfSize;
    }
    static constexpr std::size_t titleSlotOffset(int preset) { return PresetImageLayout::titleSlotOffset(preset); }

    // The same places counted from the start of the file.
    static constexpr std::size_t fileOffset(std::size_t bodyOffset) { return magicSize + bodyOffset; }
};

static_assert(sizeof(BackupLayout::magic) == BackupLayout::magicSize + 1, "backup layout");
// A backup file has no version: it is known by its magic and its size, and
// every backup ever made holds 64 presets in 9227 bytes with the titles from
// byte 8203. A pedal of another geometry needs a backup format of its own.
static_assert(BackupLayout::presetCount == 64 && BackupLayout::bodySize == 9216 && BackupLayout::fileSize == 9227,
    "backup file: 64 presets in 9227 bytes");
static_assert(BackupLayout::fileOffset(BackupLayout::titleSlotOffset(0)) == 8203, "backup file: titles from byte 8203");

// The body of a backup: the same type as the pedal link's slot image.
using BackupBody = SlotImage;

} // namespace calyra
