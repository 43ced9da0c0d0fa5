/*
 * Gives a device test an opened pedal link with a simulated pedal at the other end. The
 * constructor turns the fault words into simulator options, builds the simulator, builds the pedal
 * on top of it and opens the link. A test then drives the pedal and judges it by the requests and
 * diagnostics left behind.
 */
#pragma once

#include "device/Pedal.h"
#include "sim/SimulatedPedal.h"
#include "tests/support/RecordingDiagnostics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace calyra::test {

// A link opened on a simulated pedal with the given faults and start mode.
class LinkFixture {
public:
    explicit LinkFixture(
        std::vector<std::string> faultWords = {}, PedalFirmware::Mode mode = PedalFirmware::Mode::application)
    {
        SimulatedPedal::Options options;
        options.startMode = mode;
        options.bootloaderRestartDelayMs = 20;
        options.applicationRestartDelayMs = 20;
        // EXPECT and not ASSERT: a fatal assertion returns from its function, which a constructor
        // does not allow. A rejected word therefore fails the test but the set-up still runs to
        // its end.
        for (const auto& word : faultWords)
            EXPECT_TRUE(options.faults.addWord(word)) << word;
        simulator = std::make_unique<SimulatedPedal>(std::move(options));
        pedal = std::make_unique<Pedal>(*simulator, diagnostics);
        pedal->link.initialise();
        openResult = pedal->link.openDevice();
    }

    // The requests the pedal received, in order.
    std::vector<std::vector<std::uint8_t>> requests() const { return simulator->receivedRequests(); }

    // Clears both records together, so that later counts of requests and messages cover only what
    // the test does next.
    void forgetTraffic()
    {
        simulator->clearTraffic();
        diagnostics.written.clear();
    }

    // Members are destroyed from last to first, so the pedal goes before the simulator and the
    // diagnostics it was built on. Keep this order.
    RecordingDiagnostics diagnostics;
    std::unique_ptr<SimulatedPedal> simulator;
    std::unique_ptr<Pedal> pedal;
    // Kept but not checked here: a test that depends on the opening has to compare it.
    PedalOpening openResult = PedalOpening::notFound;
};

} // namespace calyra::test
