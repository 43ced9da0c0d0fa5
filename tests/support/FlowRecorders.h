#pragma once

#include "device/DiagnosticSink.h"
#include "device/ProgressSink.h"
#include "report/FlowReporter.h"
#include "report/LogClock.h"
#include "session/RestartWaiter.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace calyra::test {

// A clock stopped at 09:05:03 on 14 December 2023.
class FixedClock final : public LogClock {
public:
    LocalTime now() const override { return { 9, 5, 3, 14, 12, 2023 }; }
};

// Keeps what the flows told the user: log lines, boxes as "title: message"
// ("Information" boxes as their message alone) with each box's title beside,
// and the last status word.
class RecordingReporter final : public FlowReporter, public ProgressSink {
public:
    void appendLog(const std::string& line) override { lines.push_back(line); }
    void showInformation(const std::string& message) override
    {
        boxes.push_back(message);
        boxTitles.push_back("Information");
    }
    void showMessage(const std::string& title, const std::string& message) override
    {
        boxes.push_back(title + ": " + message);
        boxTitles.push_back(title);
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
    std::vector<std::string> boxTitles;
    std::string status;
};

// Every status word with its value: "Read complete.@1", "Ready..@0".
class RecordingStatus final : public ProgressSink {
public:
    void setStatus(double value, const char* text, std::uint32_t) override
    {
        words.push_back(std::string(text) + "@" + (value == 0.0 ? "0" : value == 1.0 ? "1" : "?"));
    }

    std::vector<std::string> words;
};

class SilentDiagnostics final : public DiagnosticSink {
public:
    void write(const char*) override { }
};

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::random_device seed;
        do
            path = std::filesystem::temp_directory_path() / ("calyra-test-" + std::to_string(seed()));
        while (!std::filesystem::create_directory(path));
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path path;
};

// Notes each restart wait asked for and waits only as long as the simulated
// pedal needs to restart.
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
