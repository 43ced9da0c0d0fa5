#include "FrameClock.h"

#include <thread>

namespace calyra {

FrameClock::FrameClock()
    : start(Clock::now())
{
}

void FrameClock::waitForNextFrame() const
{
    std::this_thread::sleep_until(nextBoundaryAfter(Clock::now()));
}

FrameClock::Clock::time_point FrameClock::nextBoundaryAfter(Clock::time_point moment) const
{
    const auto framesElapsed = (moment - start) / framePeriod;
    return start + (framesElapsed + 1) * framePeriod;
}

} // namespace calyra
