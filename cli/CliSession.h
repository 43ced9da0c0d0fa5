#pragma once

#include "cli/CliOptions.h"
#include "cli/CliReporter.h"
#include "device/SilentDiagnostics.h"
#include "device/StreamDiagnostics.h"
#include "report/SystemLogClock.h"
#include "result/Expected.h"
#include "session/PedalSession.h"
#include "session/PedalTransport.h"
#include "session/RestartWaiter.h"
#include "session/SafetyNet.h"

#include <cstdio>
#include <memory>
#include <string>

namespace calyra {

// Everything a device command of the tool needs: the chosen transport (with
// its trace), and the pedal session that the window uses too, with its
// status log on standard error.
class CliSession {
public:
    // The session, or why it could not begin, with the status its exit code
    // comes from: the trace file cannot be created, or the backup file that
    // is to stand in for the pedal is not a backup or is in use. A command
    // that changes nothing (onlyReads) takes the backup file without its
    // lock, so that it neither waits for nor stops a change.
    static Expected<std::unique_ptr<CliSession>> open(
        const CliOptions& options, FaultPlan faults, bool onlyReads = false);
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

    // Asks `question` on the terminal before a change that overwrites the
    // pedal; true to go on. With --yes, or when standard input is no
    // terminal, goes on without asking.
    bool confirmed(const std::string& question) const;
    // Before a bulk overwrite or an update: the presets read and, for the
    // pedal, an automatic backup written and named on `out`. Where none can
    // be made, goes on only with --no-backup; otherwise says why and returns
    // the exit code (0 to go on).
    int protect(SafetyNet& net, ChangeKind kind, SafetyNet::Change& change, std::FILE* out);
    // The last step before a change: its history entry written as started.
    // Where it cannot be, goes on only with --no-history; otherwise says why
    // and what to move aside, and returns the exit code (0 to go on).
    int start(SafetyNet& net, SafetyNet::Change& change);
    // The safety net of the pedal, going on without history entries with --no-history.
    SafetyNet safetyNet();

    // True once the user asked to stop (Ctrl+C): no exchange with the pedal
    // has begun since.
    static bool stopped();
    // True once a write to standard output or error failed: its reader went
    // away (a closed terminal, `| head`). The job then stops at its next
    // safe point before a change, but never once the pedal is being written.
    static bool outputLost();
    // Says where the pedal stands after a stop and returns exit code 130.
    static int tellStop(const std::string& where);
    // The same after a change to single presets was recorded: which may be
    // half written, and the revert that puts them back.
    static int tellStop(const SafetyNet::Change& change);
    // " calyra-cli revert ID puts both back as they were.": the way back
    // from two presets left part written.
    static std::string revertWords(const SafetyNet::Change& change);
    // A job whose last write was made is done, whatever a later stop asked
    // for: the stop is noted with `where` (how the job ended) and the exit
    // code is 0.
    static int tellDone(const std::string& where);

    PedalSession& pedalSession() { return *session; }
    Pedal& pedal() { return session->pedal(); }
    StatusLog& log() { return session->log(); }
    RestartWaiter& restartWaiter() { return waiter; }
    // True once the pedal restarted (or began to) during this command.
    bool pedalRestarted() const { return waiter.waited; }
    CliReporter& progress() { return cliReporter; }

private:
    explicit CliSession(const CliOptions& options);

    // Opens the trace and the transport and begins the pedal session on them.
    Outcome begin(const CliOptions& options, FaultPlan faults, bool onlyReads);

    // Tells the user the pedal restarts, then sleeps while it does.
    class TerminalRestartWaiter final : public RestartWaiter {
    public:
        explicit TerminalRestartWaiter(CliReporter& progressShown)
            : progress(progressShown)
        {
        }
        void wait(int durationMs) override;
        CliReporter& progress;
        // True once the pedal was told to restart and waited for.
        bool waited = false;
    };

    void closeTrace();

    std::FILE* traceStream = nullptr;
    bool answerYes = false;
    bool goOnWithoutBackup = false;
    bool goOnWithoutHistory = false;
    StreamDiagnostics verboseDiagnostics { stderr };
    // The link's diagnostic lines go nowhere unless --verbose asks for them.
    SilentDiagnostics silentDiagnostics;
    CliReporter cliReporter;
    SystemLogClock clock;
    TerminalRestartWaiter waiter { cliReporter };
    std::unique_ptr<PedalTransport> transport;
    std::unique_ptr<PedalSession> session;
};

} // namespace calyra
