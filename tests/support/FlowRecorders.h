#pragma once

#include "device/ProgressSink.h"
#include "flows/FlowReporter.h"
#include "flows/LogClock.h"
#include "session/RestartWaiter.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace calyra::test {

// A clock stopped at 09:05:03 on 14 December 2023.
class FixedClock final : public LogClock {
public:
    LocalTime now() const override { return { 9, 5, 3, 14, 12, 2023 }; }
};

// Keeps what the flows told the user: log lines, boxes as "title: message"
// ("Information" boxes as their message alone), and the last status word.
class RecordingReporter final : public FlowReporter, public ProgressSink {
public:
    void appendLog(const std::string& line) override { lines.push_back(line); }
    void showInformation(const std::string& message) override { boxes.push_back(message); }
    void showMessage(const std::string& title, const std::string& message) override
    {
        boxes.push_back(title + ": " + message);
    }
    void setStatus(double, const char* text, std::uint32_t) override { status = text; }

    bool logged(const std::string& line) const
    {
        for (const auto& written : lines)
            if (written == line)
                return true;
        return false;
    }

    std::vector<std::string> lines;
    std::vector<std::string> boxes;
    std::string status;
};

// Notes each restart wait asked for and waits only as long as the simulated
// pedal needs to restart.
class RecordingRestartWaiter final : public RestartWaiter {
public:
    explicit RecordingRestartWaiter(int realWaitMs)
        : realWaitMs(realWaitMs)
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
