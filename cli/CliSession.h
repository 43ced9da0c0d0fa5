#pragma once

#include "cli/CliOptions.h"
#include "cli/CliReporter.h"
#include "flows/ConnectionFlow.h"
#include "flows/LogClock.h"
#include "device/Pedal.h"
#include "flows/PedalTransport.h"
#include "flows/StatusLog.h"
#include "device/StreamDiagnostics.h"

#include <cstdio>
#include <memory>

namespace calyra {

// Everything a device command of the tool needs: the chosen transport (with
// its trace), the pedal's link, and the flows' status log on standard error.
class CliSession {
public:
    // Throws std::runtime_error when the trace file cannot be created.
    CliSession(const CliOptions& options, FaultPlan faults);
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    // Connects as the window does at start-up and identifies the pedal;
    // prints why when it cannot and returns the exit code (0 when connected).
    int connect(ConnectionOutcome& outcome);
    // Waits for the pedal to restart, then connects again.
    int reconnectAfter(int waitMs, int bootModeFlag, ConnectionOutcome& outcome);
    // Connects and, when the pedal runs its application, asks for its
    // bootloader and waits for it; 0 once the pedal runs its bootloader.
    int connectInBootloader();
    // The exit code for what a connection found, with a hint where it helps.
    static int exitCodeFor(const ConnectionOutcome& outcome);
    ConnectionFlow connectionFlow() { return ConnectionFlow(*pedalLink, statusLog); }

    Pedal& pedal() { return *pedalLink; }
    StatusLog& log() { return statusLog; }
    CliReporter& reporter() { return cliReporter; }

private:
    std::FILE* traceStream = nullptr;
    StreamDiagnostics diagnostics { stderr };
    CliReporter cliReporter { stderr };
    SystemLogClock clock;
    StatusLog statusLog { cliReporter, clock };
    std::unique_ptr<PedalTransport> transport;
    std::unique_ptr<Pedal> pedalLink;
};

} // namespace calyra
