/*
 * Notes each wait asked for but sleeps a fixed time instead: with 10 passed in, wait(5000) records
 * 5000 and sleeps 10 ms.
 */
#pragma once

#include "session/RestartWaiter.h"

#include <chrono>
#include <thread>
#include <vector>

namespace calyra::test {

class RecordingRestartWaiter final : public RestartWaiter {
public:
    explicit RecordingRestartWaiter(int waitToPassOnMs)
        : realWaitMs(waitToPassOnMs)
    {
    }
    void wait(int durationMs) override
    {
        waitsMs.push_back(durationMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(realWaitMs));
    }

    std::vector<int> waitsMs;

private:
    int realWaitMs;
};

} // namespace calyra::test
