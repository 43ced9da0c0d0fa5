/*
 * Checks how moments in time are turned into frame boundaries. One test asks for the next boundary
 * directly; the other schedules a report, tells the clock when the waiting thread really woke, and
 * schedules again.
 */
#include "sim/FrameClock.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

TEST(FrameClock, BoundariesAreWholeFramesApartWhateverTheMoment)
{
    const FrameClock clock;
    const auto boundary = clock.nextBoundaryAfter(FrameClock::Clock::now());
    EXPECT_EQ(clock.nextBoundaryAfter(boundary - std::chrono::nanoseconds(1)), boundary);
    // A boundary is not its own successor: the result is strictly later than the moment given.
    EXPECT_EQ(clock.nextBoundaryAfter(boundary), boundary + FrameClock::framePeriod);
    EXPECT_EQ(clock.nextBoundaryAfter(boundary + std::chrono::microseconds(999)), boundary + FrameClock::framePeriod);
    EXPECT_EQ(clock.nextBoundaryAfter(boundary + 100 * FrameClock::framePeriod + std::chrono::microseconds(1)),
        boundary + 101 * FrameClock::framePeriod)
        << "no drift";
}

TEST(FrameClock, ALateWakeUpDoesNotCostTheNextReportAFrame)
{
    FrameClock clock;
    const auto first = clock.scheduleReport(FrameClock::Clock::now());
    // The waiting thread woke 1.5 ms late; the program answered 10 us later.
    const auto lateWake = first + std::chrono::microseconds(1500);
    clock.released(lateWake);
    // The clock takes the 1.5 ms of lateness off the program's time. The answer comes 1.51 ms
    // after the first boundary but counts as 0.01 ms after it, so the report gets the next frame
    // and not the one after.
    EXPECT_EQ(clock.scheduleReport(lateWake + std::chrono::microseconds(10)), first + FrameClock::framePeriod);

    // A program that takes longer than a frame still loses its frames.
    clock.released(first + FrameClock::framePeriod);
    // This wake-up was on time, so nothing is taken off: with 1 ms frames, 1 ms plus 2.5 ms is 3.5
    // ms, and the next boundary is at 4 ms.
    EXPECT_EQ(clock.scheduleReport(first + FrameClock::framePeriod + std::chrono::microseconds(2500)),
        first + 4 * FrameClock::framePeriod);
}

} // namespace
} // namespace calyra
