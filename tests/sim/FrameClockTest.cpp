#include "FrameClock.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

TEST(FrameClock, BoundariesAreWholeFramesApartWhateverTheMoment)
{
    const FrameClock clock;
    const auto boundary = clock.nextBoundaryAfter(FrameClock::Clock::now());
    EXPECT_EQ(clock.nextBoundaryAfter(boundary - std::chrono::nanoseconds(1)), boundary);
    EXPECT_EQ(clock.nextBoundaryAfter(boundary), boundary + FrameClock::framePeriod);
    EXPECT_EQ(clock.nextBoundaryAfter(boundary + std::chrono::microseconds(999)), boundary + FrameClock::framePeriod);
    EXPECT_EQ(clock.nextBoundaryAfter(boundary + 100 * FrameClock::framePeriod + std::chrono::microseconds(1)),
        boundary + 101 * FrameClock::framePeriod) << "no drift";
}

} // namespace
} // namespace calyra
