#pragma once

namespace calyra {

// How the command line waits for the pedal to restart; tests wait without sleeping.
class RestartWaiter {
public:
    virtual ~RestartWaiter() = default;
    virtual void wait(int durationMs) = 0;
};

} // namespace calyra
