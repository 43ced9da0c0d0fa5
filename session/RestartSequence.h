#pragma once

#include "flows/ConnectionFlow.h"

#include <mutex>

namespace calyra {

// Where a firmware update stands, from the running pedal's restart into its
// bootloader to its restart into the new application.
enum class RestartState {
    idle,                      // no update under way
    requestingBootloader,      // the bootloader request is being sent
    waitingForBootloader,      // the pedal restarts into its bootloader
    reconnectingToBootloader,  // connecting to the restarted pedal
    inBootloader,              // the pedal waits for a package
    programming,               // the package is being written
    waitingForApplication,     // the pedal restarts into its application
    reconnectingToApplication, // connecting to the restarted pedal
};

// Words for logs and tests: "waiting for bootloader", ...
const char* describe(RestartState state);

// The restart sequence as an explicit state machine: request bootloader ->
// wait -> reconnect -> program -> wait -> reconnect. The window runs each step
// when its worker and timer get to it, the command line one after the other;
// both tell the sequence what happened and it says what comes next. The
// window's worker tells it while the message thread asks it: each call holds
// the sequence's own lock.
class RestartSequence {
public:
    RestartState state() const;
    // How long the pedal is given to restart in the waiting states; 0 elsewhere.
    int waitMs() const;
    // Which mode the next connection expects the pedal in.
    int expectedBootMode() const;

    void bootloaderRequestStarted();
    void bootloaderRequestEnded(bool sent);
    void programmingStarted();
    void programmingEnded(bool succeeded);
    void cancelled();
    // The restart wait is over: the next connection goes ahead.
    void waitOver();
    // A connection found the pedal as `kind`, whether or not a restart was awaited.
    void connected(ConnectionOutcome::Kind kind);

private:
    using Guard = std::lock_guard<std::mutex>;

    mutable std::mutex mutex;
    RestartState current = RestartState::idle;
    int expectedMode = expectBootloader;
};

} // namespace calyra
