#include "session/RestartSequence.h"

#include "flows/RebootWaits.h"

namespace calyra {

const char* describe(RestartState state)
{
    switch (state) {
    case RestartState::idle: return "idle";
    case RestartState::requestingBootloader: return "requesting bootloader";
    case RestartState::waitingForBootloader: return "waiting for bootloader";
    case RestartState::reconnectingToBootloader: return "reconnecting to bootloader";
    case RestartState::inBootloader: return "in bootloader";
    case RestartState::programming: return "programming";
    case RestartState::waitingForApplication: return "waiting for application";
    case RestartState::reconnectingToApplication: return "reconnecting to application";
    }
    return "unknown";
}

int RestartSequence::waitMs() const
{
    if (current == RestartState::waitingForBootloader)
        return bootloaderRestartWaitMs;
    if (current == RestartState::waitingForApplication)
        return updateRestartWaitMs;
    return 0;
}

void RestartSequence::bootloaderRequestStarted()
{
    expectedMode = expectBootloader;
    current = RestartState::requestingBootloader;
}

void RestartSequence::bootloaderRequestEnded(bool sent)
{
    current = sent ? RestartState::waitingForBootloader : RestartState::idle;
}

void RestartSequence::programmingStarted()
{
    current = RestartState::programming;
}

void RestartSequence::programmingEnded(bool succeeded)
{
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
    expectedMode = expectApplication;
    current = RestartState::waitingForApplication;
}

void RestartSequence::waitOver()
{
    if (current == RestartState::waitingForBootloader)
        current = RestartState::reconnectingToBootloader;
    else if (current == RestartState::waitingForApplication)
        current = RestartState::reconnectingToApplication;
}

void RestartSequence::connected(ConnectionOutcome::Kind kind)
{
    if (kind == ConnectionOutcome::Kind::bootloader)
        current = RestartState::inBootloader;
    else
        current = RestartState::idle;
}

} // namespace calyra
