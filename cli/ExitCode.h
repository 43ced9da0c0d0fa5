#pragma once

#include "result/Status.h"

namespace calyra {

// calyra-cli's exit codes, the one list of them. Each comes from how the
// command's work ended (a Status); none is guessed from the link's state.
enum ExitCode : int {
    exitSuccess = 0,
    exitDataError = 1,      // a data error that persisted through all attempts
    exitPedalError = 2,     // pedal not found, not opened, a transport failure, or in the wrong mode
    exitFileError = 3,      // a file missing, unreadable, not of the expected kind, or more than the pedal can take
    exitFileWriteError = 4, // a file that could not be written (read-only folder, full disk)
    exitFileInUse = 5,      // the backup file in the pedal's place is in use by another program
    exitUsage = 64,         // bad usage: unknown command or option, wrong arguments, a pedal not named among several
    exitCancelled = 130,    // stopped by the user, as a shell reports an interrupted command
};

constexpr int exitCodeFor(Status status)
{
    switch (status) {
    case Status::ok:
        return exitSuccess;
    case Status::dataError:
        return exitDataError;
    case Status::transportFailure:
        return exitPedalError;
    case Status::wrongMode:
        return exitPedalError;
    case Status::badFile:
        return exitFileError;
    case Status::refused:
        return exitFileError;
    case Status::fileWriteFailed:
        return exitFileWriteError;
    case Status::cancelled:
        return exitCancelled;
    case Status::inUse:
        return exitFileInUse;
    }
    return exitPedalError;
}

} // namespace calyra
