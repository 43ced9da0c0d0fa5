/*
 * Works out the Q and frequency a band returns to when it is reset. The Q comes from a search over
 * the record's own byte-to-Q conversion, the frequency from a record built with defaults.
 */
#include "editing/BandReset.h"

#include "eq/PresetRecord.h"

#include <cmath>

namespace calyra {

namespace {

constexpr unsigned maxQByte = 81;
const double butterworthQ = 1.0 / std::sqrt(2.0);

bool isPass(unsigned bandType)
{
    return bandType == PresetRecord::highPass || bandType == PresetRecord::lowPass;
}

} // namespace

std::uint8_t BandReset::neutralQByte(unsigned bandType) noexcept
{
    unsigned best = 0;
    double bestDistance = HUGE_VAL;
    for (unsigned qByte = 0; qByte <= maxQByte; ++qByte) {
        const double q = PresetRecord::qFromByte(qByte);
        // Stopping at the first Q above 1/√2 relies on Q rising with the byte; the last byte
        // accepted is then the highest one within the limit.
        if (isPass(bandType) && q > butterworthQ)
            break;
        const double distance = std::abs(q - butterworthQ);
        // For peaks and shelves the strict comparison keeps the lower byte when two are equally
        // near.
        if (isPass(bandType) || distance < bestDistance) {
            best = qByte;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint16_t BandReset::defaultFrequencyHz(Band band) noexcept
{
    // Built on the first call and reused afterwards.
    static const PresetRecord newRecord = PresetRecord::withDefaults();
    return newRecord.peqFrequency(Channel::left, band);
}

} // namespace calyra
