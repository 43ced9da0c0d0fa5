#pragma once

#include <chrono>
#include <optional>

namespace calyra {

// The 1 kHz frame clock of a full-speed USB bus: a report goes out at the next
// 1 ms frame boundary. Boundaries are absolute deadlines counted from the
// clock's start, so waiting never accumulates drift.
//
// The time between two reports is counted from the moment the previous one
// was let go: a late wake-up of the waiting thread is the computer's
// scheduling, not the program's, and does not push the next report into a
// later frame.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds framePeriod { 1000 };

    FrameClock();

    // Sleeps until the frame of a report asked for now.
    void waitForNextFrame();
    // The frame boundary of a report asked for at `moment`, which becomes the
    // previous report's frame.
    Clock::time_point scheduleReport(Clock::time_point moment);
    // The waiting thread let the scheduled report go at `moment`.
    void released(Clock::time_point moment);
    // The first frame boundary strictly after `moment`.
    Clock::time_point nextBoundaryAfter(Clock::time_point moment) const;

private:
    Clock::time_point start;
    std::optional<Clock::time_point> previousFrame;
    Clock::time_point previousRelease;
};

} // namespace calyra
