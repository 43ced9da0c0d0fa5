#pragma once

#include "device/PedalGeometry.h"
#include "history/HistoryEntry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace calyra {

// One history entry as bytes and back. Numbers are little-endian; a text is
// its length (two bytes) and its UTF-8 bytes. Every length and count is
// checked against what is left and against its bound before it is used; an
// entry that does not add up is refused whole.
class HistoryCodec {
public:
    // The most a text may hold, and the most presets one change touches.
    static constexpr std::size_t longestText = 4096;
    static constexpr std::size_t mostPresets = PedalGeometry::presetCount;
    // Room for the numbers before the texts, with some to spare.
    static constexpr std::size_t numbersRoom = 64;
    // No entry can be longer: every text at its longest and every preset.
    static constexpr std::size_t longestEntry
        = numbersRoom + 9 * (2 + longestText) + mostPresets * (1 + PresetBefore::titleSize + PresetBefore::recordSize);

    // Texts longer than longestText are cut at a character boundary.
    static std::vector<std::uint8_t> encode(const HistoryEntry& entry);
    static std::optional<HistoryEntry> decode(const std::uint8_t* bytes, std::size_t size);
};

} // namespace calyra
