#pragma once

#include "cli/CliOptions.h"
#include "cli/CliReporter.h"
#include "device/StreamDiagnostics.h"
#include "report/LogClock.h"
#include "session/PedalTransport.h"
#include "session/PedalSession.h"
#include "session/RestartWaiter.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace calyra {

// Everything a device command of the tool needs: the chosen transport (with
// its trace), and the pedal session that the window uses too, with its
// status log on standard error.
class CliSession {
public:
    // Why the session could not begin, with the status its exit code comes from.
    class Refusal : public std::runtime_error {
    public:
        Refusal(Status refusalStatus, const std::string& reason)
            : std::runtime_error(reason)
            , status(refusalStatus)
        {
        }
        Status status;
    };

    // Throws Refusal when the trace file cannot be created, or the backup
    // file that is to stand in for the pedal is not a backup or is in use.
    CliSession(const CliOptions& options, FaultPlan faults);
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    // Connects as the window does at start-up and identifies the pedal;
    // prints why when it cannot and returns the exit code (0 when connected);
    // what it found is the pedal session's last connection.
    int connect();
    // Connects and, when the pedal runs its application, asks for its
    // bootloader and waits for it; 0 once the pedal runs its bootloader.
    int connectInBootloader();
    // The exit code for what a connection found, with a hint where it helps.
    static int exitCodeFor(const ConnectionOutcome& outcome);
    // The exit code of a failed step, its context told on standard error.
    static int exitCodeFor(const Outcome& outcome);

    PedalSession& pedalSession() { return *session; }
    Pedal& pedal() { return session->pedal(); }
    StatusLog& log() { return session->log(); }
    RestartWaiter& restartWaiter() { return waiter; }
    CliReporter& progress() { return cliReporter; }

private:
    // Tells the user the pedal restarts, then sleeps while it does.
    class TerminalRestartWaiter final : public RestartWaiter {
    public:
        void wait(int durationMs) override;
    };

    // The link's diagnostic lines go nowhere unless --verbose asks for them.
    class SilentDiagnostics final : public DiagnosticSink {
    public:
        void write(const char*) override { }
    };

    void closeTrace();

    std::FILE* traceStream = nullptr;
    StreamDiagnostics verboseDiagnostics { stderr };
    SilentDiagnostics silentDiagnostics;
    CliReporter cliReporter;
    SystemLogClock clock;
    TerminalRestartWaiter waiter;
    std::unique_ptr<PedalTransport> transport;
    std::unique_ptr<PedalSession> session;
};

} // namespace calyra
