#include "editing/WheelGesture.h"

namespace calyra {

bool WheelGesture::turn(unsigned bandIndex, std::int64_t timeMs) noexcept
{
    const bool continues = started && bandIndex == band && timeMs >= lastTurnMs && timeMs - lastTurnMs <= gapMs;
    started = true;
    band = bandIndex;
    lastTurnMs = timeMs;
    return continues;
}

} // namespace calyra
