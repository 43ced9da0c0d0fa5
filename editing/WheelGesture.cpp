/*
 * Compares a turn with the one before, then remembers it, so a gesture may outlast gapMs.
 */
#include "editing/WheelGesture.h"

namespace calyra {

bool WheelGesture::turn(Band band, std::int64_t timeMs) noexcept
{
    const bool continues = lastBand == band && timeMs >= lastTurnMs && timeMs - lastTurnMs <= gapMs;
    lastBand = band;
    lastTurnMs = timeMs;
    return continues;
}

} // namespace calyra
