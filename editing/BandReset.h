#pragma once

#include "eq/Band.h"

#include <cstdint>

namespace calyra {

// What a reset (a double-click on a band's handle or knob) gives a band: a
// flat band. The gain goes to 0 dB, the Q to the band type's neutral value,
// the frequency to where a new preset has the band.
class BandReset {
public:
    // 0 dB: the byte's 0..150 stand for −15..+15 dB.
    static constexpr std::uint8_t flatGainByte = 75;

    // The Q byte of a flat band of type `bandType` (the record's codes):
    // peaks and shelves the byte nearest Q 0.71 (1/√2), where a shelf has no
    // dip or bump beside its step; the passes the highest byte at or below
    // 1/√2, the flattest pass band that has no resonant peak.
    static std::uint8_t neutralQByte(unsigned bandType) noexcept;
    // The frequency a new preset gives `band`.
    static std::uint16_t defaultFrequencyHz(Band band) noexcept;
};

} // namespace calyra
