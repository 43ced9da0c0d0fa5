/*
 * Lays out the factory data in one buffer of whole flash pages, after checking the size of the
 * presets.
 */
#include "update/FactoryImage.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace calyra {

FactoryImage::MidiMap FactoryImage::identityMidiMap()
{
    MidiMap map {};
    std::iota(map.begin(), map.end(), std::uint8_t { 0 });
    return map;
}

Expected<std::vector<std::uint8_t>> FactoryImage::build(const std::vector<std::uint8_t>& factoryPresets)
{
    // The copy below relies on this exact size; a longer file would run into the zero bytes and
    // the MIDI map.
    if (factoryPresets.size() != presetsSizeBytes)
        return Outcome::failure(Status::refused,
            "factory presets of " + std::to_string(factoryPresets.size()) + " bytes, not "
                + std::to_string(presetsSizeBytes));
    // Starting from 0xFF leaves the bytes after the MIDI map, 9325 to 9471, as erased flash.
    std::vector<std::uint8_t> image(pagedSizeBytes, 0xFF);
    std::copy(factoryPresets.begin(), factoryPresets.end(), image.begin());
    std::fill_n(image.begin() + zeroOffset, zeroSizeBytes, std::uint8_t { 0 });
    const MidiMap map = identityMidiMap();
    std::copy(map.begin(), map.end(), image.begin() + midiMapOffset);
    return image;
}

} // namespace calyra
