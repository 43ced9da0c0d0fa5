/*
 * Paces reports to frame boundaries: `waitForNextFrame` sleeps until the one `scheduleReport`
 * picks, then notes the wake-up through `released` for the next schedule.
 */
#include "sim/FrameClock.h"

#include <thread>

namespace calyra {

FrameClock::FrameClock()
    : start(Clock::now())
{
}

void FrameClock::waitForNextFrame()
{
    std::this_thread::sleep_until(scheduleReport(Clock::now()));
    released(Clock::now());
}

FrameClock::Clock::time_point FrameClock::scheduleReport(Clock::time_point moment)
{
    // What the program took since the previous report, on the bus's own schedule.
    const Clock::time_point onSchedule = previousFrame ? *previousFrame + (moment - previousRelease) : moment;
    // With the previous frame at 5 ms, released at 5.3, a request at 6.1 counts as 5.8 and gets
    // frame 6, not 7.
    previousFrame = nextBoundaryAfter(onSchedule);
    return *previousFrame;
}

void FrameClock::released(Clock::time_point moment)
{
    previousRelease = moment;
}

FrameClock::Clock::time_point FrameClock::nextBoundaryAfter(Clock::time_point moment) const
{
    const auto framesElapsed = (moment - start) / framePeriod;
    // Division truncates, so a moment exactly 3 ms after the start gets 4 ms.
    return start + (framesElapsed + 1) * framePeriod;
}

} // namespace calyra
