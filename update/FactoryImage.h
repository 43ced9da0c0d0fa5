#pragma once

#include "device/PedalProtocol.h"
#include "device/PresetImageLayout.h"
#include "result/Expected.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace calyra {

// The factory data the library update stores in the pedal's external flash:
//
//   offset 0     9216 bytes  the factory presets (slots, then titles)
//   offset 9216    20 bytes  zero
//   offset 9236    89 bytes  the MIDI CC map reset to the identity, 0..88
//
// The image counts as 9315 bytes; its 37th and last page also carries the
// end of the MIDI map (bytes 79..88 at 9315..9324), and the rest of that
// page is erased flash (0xFF).
class FactoryImage {
public:
    static constexpr std::size_t presetsSizeBytes = PresetImageLayout::slotImageSize;
    static constexpr std::size_t zeroOffset = presetsSizeBytes;
    static constexpr std::size_t zeroSizeBytes = 20;
    static constexpr std::size_t midiMapOffset = zeroOffset + zeroSizeBytes;
    static constexpr std::size_t midiMapSize = 89;
    static constexpr std::size_t lengthBytes = 9315;
    // The external flash takes it in its pages.
    static constexpr auto pageBytes = static_cast<std::size_t>(protocol::flash::efmPageSizeBytes);
    static constexpr std::size_t pagedSizeBytes = (lengthBytes + pageBytes - 1) / pageBytes * pageBytes;

    using MidiMap = std::array<std::uint8_t, midiMapSize>;

    // Controller n mapped to n: the map the MIDI panel gets on a library update.
    static MidiMap identityMidiMap();

    // The image in whole pages (9472 bytes) from the 9216 bytes of the
    // factory preset file; another size is refused.
    static Expected<std::vector<std::uint8_t>> build(const std::vector<std::uint8_t>& factoryPresets);
};

// The pedal reads its factory presets and its MIDI map from these places:
// another preset count moves the map and is a factory data format of its own.
static_assert(FactoryImage::presetsSizeBytes == 9216, "factory data: 64 presets in 9216 bytes");
static_assert(
    FactoryImage::midiMapOffset + FactoryImage::midiMapSize <= FactoryImage::pagedSizeBytes, "factory image layout");

} // namespace calyra
