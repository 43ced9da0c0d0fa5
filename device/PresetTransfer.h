#pragma once

#include "device/PedalLink.h"
#include "device/PresetImageLayout.h"

#include <cstdint>

namespace calyra {

// Moving the pedal's 64 presets: parameter blocks in two halves of 58 bytes,
// titles of 14 bytes. Results: 0 success, 1 persisting data error, -1
// transport failure or link not open.
class PresetTransfer {
public:
    explicit PresetTransfer(PedalLink& link);

    // All 64 presets into the read-all image. A title whose CRC keeps failing
    // is skipped and the read goes on; the read then reports the data error.
    int readAllPresets(ReadAllImage& image);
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
    int getParams(Wording wording, int half, int preset, std::uint8_t* destination);
    int getTitle(Wording wording, std::uint8_t flag, std::uint8_t* destination);
    int setParams(Wording wording, int half, int preset, const std::uint8_t* source);
    int setTitle(Wording wording, std::uint8_t flag, const std::uint8_t* title);
    int getBlock(Wording wording, int preset, std::uint8_t* destination);
    int setBlock(Wording wording, int preset, const std::uint8_t* block);

    PedalLink& link;
};

} // namespace calyra
