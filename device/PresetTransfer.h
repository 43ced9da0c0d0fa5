#pragma once

#include "device/PedalLink.h"
#include "device/PresetImageLayout.h"

#include <bitset>
#include <cstdint>

namespace calyra {

// The presets whose title a read of all presets could not read.
using UnreadTitles = std::bitset<PresetImageLayout::presetCount>;

// Moving the pedal's 64 presets: parameter blocks in two halves of 58 bytes,
// titles of 14 bytes. Results: 0 success, 1 persisting data error, -1
// transport failure or link not open.
class PresetTransfer {
public:
    explicit PresetTransfer(PedalLink& link);

    // All 64 presets into the read-all image. A title whose CRC keeps failing
    // is skipped and the read goes on; the read then reports the data error.
    int readAllPresets(ReadAllImage& image);
    // The same, naming in `unreadTitles` the presets whose title was skipped.
    // When a parameter block fails, the read stops and `unreadTitles` is
    // empty: the data error is then the block's.
    int readAllPresets(ReadAllImage& image, UnreadTitles& unreadTitles);
    // A preset number outside 0 to 63 is refused (-1) before anything is
    // sent: the request carries only its low byte.
    int readOnePreset(int preset, OnePresetImage& image);
    int writeOnePreset(int preset, const std::uint8_t* block, const std::uint8_t* title);
    // Writes the 64 slots of `image`, showing the progress after each preset.
    int writeAllPresets(const SlotImage& image);
    // The backup read: all 64 presets straight into their slots.
    int readAllPresetsIntoSlots(SlotImage& image);

    enum class Wording { single, all, backup };

private:
    // False, with a diagnostic line, for a number that names no preset.
    bool isPresetNumber(int preset);
    int writeEachPreset(const SlotImage& image);
    int getParams(Wording wording, int half, int preset, std::uint8_t* destination);
    int getTitle(Wording wording, std::uint8_t flag, std::uint8_t* destination);
    int setParams(Wording wording, int half, int preset, const std::uint8_t* source);
    int setTitle(Wording wording, std::uint8_t flag, const std::uint8_t* title);
    int getBlock(Wording wording, int preset, std::uint8_t* destination);
    int setBlock(Wording wording, int preset, const std::uint8_t* block);

    PedalLink& link;
};

} // namespace calyra
