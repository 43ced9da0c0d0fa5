#pragma once

#include "eq/Band.h"

#include <cstdint>
#include <optional>

namespace calyra {

// Which turns of the mouse wheel make one gesture: turns over the same band's
// handle, each within gapMs of the turn before. However many notches a
// gesture has, the editor keeps it as one undo step.
class WheelGesture {
public:
    static constexpr std::int64_t gapMs = 400;

    // A turn over `band`'s handle at `timeMs` (a steady clock): true when it
    // continues the gesture of the turn before, false when it starts one.
    bool turn(Band band, std::int64_t timeMs) noexcept;

private:
    // The band of the turn before; none before the first turn.
    std::optional<Band> lastBand;
    std::int64_t lastTurnMs = 0;
};

} // namespace calyra
