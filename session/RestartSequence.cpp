/*
 * Tracks where a pedal is in the restarts of a firmware update and which boot mode the next
 * connection should expect. A full run goes from idle through the request, wait and reconnection
 * to the bootloader, then through programming and a second wait and reconnection back to idle.
 * Each member function locks the same mutex, so state and expected mode change together; none
 * calls another while holding it.
 */
#include "session/RestartSequence.h"

#include "flows/RebootWaits.h"

namespace calyra {

const char* describe(RestartState state)
{
    switch (state) {
    case RestartState::idle:
        return "idle";
    case RestartState::requestingBootloader:
        return "requesting bootloader";
    case RestartState::waitingForBootloader:
        return "waiting for bootloader";
    case RestartState::reconnectingToBootloader:
        return "reconnecting to bootloader";
    case RestartState::inBootloader:
        return "in bootloader";
    case RestartState::programming:
        return "programming";
    case RestartState::waitingForApplication:
        return "waiting for application";
    case RestartState::reconnectingToApplication:
        return "reconnecting to application";
    }
    return "unknown";
}

RestartState RestartSequence::state() const
{
    Guard guard(mutex);
    return current;
}

int RestartSequence::expectedBootMode() const
{
    Guard guard(mutex);
    return expectedMode;
}

int RestartSequence::waitMs() const
{
    Guard guard(mutex);
    // Only the two waiting states have a wait, so it must be read before waitOver() is called.
    if (current == RestartState::waitingForBootloader)
        return bootloaderRestartWaitMs;
    if (current == RestartState::waitingForApplication)
        return updateRestartWaitMs;
    return 0;
}

void RestartSequence::bootloaderRequestStarted()
{
    Guard guard(mutex);
    // Expected from the start of the request, so that a connection made after it looks for the
    // bootloader.
    expectedMode = expectBootloader;
    current = RestartState::requestingBootloader;
}

void RestartSequence::bootloaderRequestEnded(bool sent)
{
    Guard guard(mutex);
    current = sent ? RestartState::waitingForBootloader : RestartState::idle;
}

void RestartSequence::programmingStarted()
{
    Guard guard(mutex);
    current = RestartState::programming;
}

void RestartSequence::programmingEnded(bool succeeded)
{
    Guard guard(mutex);
    // The expected mode is left alone on failure, since no restart into the application follows.
    if (!succeeded) {
        // The pedal stays in its bootloader: the user may try again.
        current = RestartState::inBootloader;
        return;
    }
    expectedMode = expectApplication;
    current = RestartState::waitingForApplication;
}

void RestartSequence::cancelled()
{
    Guard guard(mutex);
    // Cancelling leads to the same wait and expected mode as a successful update.
    expectedMode = expectApplication;
    current = RestartState::waitingForApplication;
}

void RestartSequence::waitOver()
{
    Guard guard(mutex);
    // In any other state this call changes nothing, so a late or repeated one does no harm to the
    // sequence.
    if (current == RestartState::waitingForBootloader)
        current = RestartState::reconnectingToBootloader;
    else if (current == RestartState::waitingForApplication)
        current = RestartState::reconnectingToApplication;
}

void RestartSequence::connected(ConnectionOutcome::Kind kind)
{
    Guard guard(mutex);
    // The state follows what was found, not what was expected: a pedal still in its bootloader
    // after an update gives inBootloader, while a running application or a failed connection gives
    // idle. The expected mode is not touched.
    if (kind == ConnectionOutcome::Kind::bootloader)
        current = RestartState::inBootloader;
    else
        current = RestartState::idle;
}

} // namespace calyra
