#pragma once

#include <chrono>

namespace calyra {

// The 1 kHz frame clock of a full-speed USB bus: a report goes out at the next
// 1 ms frame boundary. Boundaries are absolute deadlines counted from the
// clock's start, so waiting never accumulates drift.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds framePeriod { 1000 };

    FrameClock();

    // Sleeps until the first frame boundary after now.
    void waitForNextFrame() const;
    // The first frame boundary strictly after `moment`.
    Clock::time_point nextBoundaryAfter(Clock::time_point moment) const;

private:
    Clock::time_point start;
};

} // namespace calyra
