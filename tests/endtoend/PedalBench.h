/*
 * Joins a simulated pedal, the link on it and the status log, with a recording reporter and a
 * fixed clock so that tests can compare exact log lines. A test chooses start mode and faults in
 * the constructor, calls connect, runs a flow on pedal and log, then reads back what was reported
 * and which requests arrived.
 */
#pragma once

#include "device/Pedal.h"
#include "device/StreamDiagnostics.h"
#include "flows/ConnectionFlow.h"
#include "report/FlowReporter.h"
#include "report/LogClock.h"
#include "report/StatusLog.h"
#include "sim/SimulatedPedal.h"
#include "tests/support/FixedClock.h"
#include "tests/support/RecordingReporter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace calyra::test {

// A simulated pedal with quick restarts, the link on it, and the status log
// of the flows.
class PedalBench {
public:
    static constexpr int restartDelayMs = 20;

    explicit PedalBench(
        std::vector<std::string> faultWords = {}, PedalFirmware::Mode mode = PedalFirmware::Mode::application)
    {
        SimulatedPedal::Options options;
        options.startMode = mode;
        options.bootloaderRestartDelayMs = restartDelayMs;
        options.applicationRestartDelayMs = restartDelayMs;
        for (const auto& word : faultWords)
            EXPECT_TRUE(options.faults.addWord(word)) << word;
        // The options are moved away here, so every fault must have been added before this point.
        simulator = std::make_unique<SimulatedPedal>(std::move(options));
        pedal = std::make_unique<Pedal>(*simulator, diagnostics);
        pedal->link.setProgressSink(&reporter);
    }

    ConnectionOutcome connect(int bootModeFlag) { return ConnectionFlow(*pedal, log).identify(bootModeFlag); }

    // Waits out a restart of the pedal and connects again.
    ConnectionOutcome reconnectAfterRestart(int bootModeFlag)
    {
        // Three restart delays, 60 ms in all, leave the pedal some slack.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * restartDelayMs));
        return connect(bootModeFlag);
    }

    std::vector<std::vector<std::uint8_t>> requests() const { return simulator->receivedRequests(); }

    bool logged(const std::string& line) const { return reporter.logged(line); }

    // Order matters: log is built from reporter and clock, and pedal, declared last, is destroyed
    // before the simulator, diagnostics and reporter it was given.
    StreamDiagnostics diagnostics { stderr };
    RecordingReporter reporter;
    FixedClock clock;
    StatusLog log { reporter, clock };
    std::unique_ptr<SimulatedPedal> simulator;
    std::unique_ptr<Pedal> pedal;
};

} // namespace calyra::test
