#pragma once

#include "device/PresetImageLayout.h"
#include "result/Outcome.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <vector>

namespace calyra {

// Two presets as a swap read them, records and titles, kept before anything
// is written so that a swap that fails half way loses neither.
struct SwapRecovery {
    struct Slot {
        int preset = 0; // 0 to the last preset
        OnePresetImage image {};
    };
    std::array<Slot, 2> slots;
};

// The file a swap writes into the user's data folder before its first write:
//
//   marker  12 bytes, "CALYRA_SWAP" and the format byte 1
//   twice:  slot 1 byte (0 to 63), record 116 bytes, title 14 bytes
//
// `calyra-cli restore-swap FILE` puts both presets back where they were.
class SwapRecoveryFile {
public:
    static constexpr std::array<std::uint8_t, 12> marker { 'C', 'A', 'L', 'Y', 'R', 'A', '_', 'S', 'W', 'A', 'P', 1 };
    static constexpr std::size_t fileSize = marker.size() + 2 * (1 + PresetImageLayout::onePresetSize);

    static std::vector<std::uint8_t> encode(const SwapRecovery& recovery);
    // Status::badFile for anything but a whole recovery file.
    static Outcome decode(const std::vector<std::uint8_t>& bytes, SwapRecovery& recovery);

    // Writes it into `folder` (made where missing) as
    // "Swap_of_presets_<a>_and_<b>_on_<date>_<time>.swap", never over another
    // file; `written` names the file. Status::fileWriteFailed names the file
    // and the reason.
    static Outcome write(const std::filesystem::path& folder, const SwapRecovery& recovery, const std::tm& at,
        std::filesystem::path& written);
    static Outcome read(const std::filesystem::path& file, SwapRecovery& recovery);
};

// Format 1 holds presets numbered below 64, each a 116-byte record and a
// 14-byte title: a pedal of another geometry gets a new format byte.
static_assert(
    SwapRecoveryFile::marker.back() == 1 && PresetImageLayout::presetCount == 64 && SwapRecoveryFile::fileSize == 274,
    "swap recovery file format 1");

} // namespace calyra
