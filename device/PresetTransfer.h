#pragma once

#include "device/PedalLink.h"
#include "device/PresetImageLayout.h"

#include <bitset>
#include <cstdint>

namespace calyra {

// The presets whose title a read of all presets could not read.
using UnreadTitles = std::bitset<PresetImageLayout::presetCount>;

// Moving the pedal's presets: parameter blocks in two halves of 58 bytes,
// titles of 14 bytes. Each answers ok, dataError (a bad CRC or an ERROR
// status that persisted) or transportFailure (link not open, cable cut).
class PresetTransfer {
public:
    explicit PresetTransfer(PedalLink& link);

    // Every preset into the read-all image. A title whose CRC keeps failing
    // is skipped and the read goes on; the read then reports the data error.
    Status readAllPresets(ReadAllImage& image);
    // The same, naming in `unreadTitles` the presets whose title was skipped.
    // When a parameter block fails, the read stops and `unreadTitles` is
    // empty: the data error is then the block's.
    Status readAllPresets(ReadAllImage& image, UnreadTitles& unreadTitles);
    // A preset number outside the pedal's is refused before anything is sent:
    // the request carries only its low byte.
    Status readOnePreset(int preset, OnePresetImage& image);
    Status writeOnePreset(int preset, const std::uint8_t* block, const std::uint8_t* title);
    // Writes every slot of `image`, showing the progress after each preset.
    Status writeAllPresets(const SlotImage& image);
    // The same, counting in `presetsWritten` the presets written whole (block
    // and title) before a failure stopped the write.
    Status writeAllPresets(const SlotImage& image, int& presetsWritten);
    // The backup read: every preset straight into their slots.
    Status readAllPresetsIntoSlots(SlotImage& image);

    enum class Wording { single, all, backup };

private:
    // False, with a diagnostic line, for a number that names no preset.
    bool isPresetNumber(int preset);
    Status writeEachPreset(const SlotImage& image, int& presetsWritten);
    Status getParams(Wording wording, int half, int preset, std::uint8_t* destination);
    Status getTitle(Wording wording, std::uint8_t flag, std::uint8_t* destination);
    Status setParams(Wording wording, int half, int preset, const std::uint8_t* source);
    Status setTitle(Wording wording, std::uint8_t flag, const std::uint8_t* title);
    Status getBlock(Wording wording, int preset, std::uint8_t* destination);
    Status setBlock(Wording wording, int preset, const std::uint8_t* block);

    PedalLink& link;
};

} // namespace calyra
