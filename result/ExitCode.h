#pragma once

#include "result/Status.h"

#include <initializer_list>
#include <string>

namespace calyra {

// The exit codes of both programs, the one list of them: a code means the
// same whichever program ends with it. Each comes from how the work ended
// (a Status); none is guessed from the link's state.
enum ExitCode : int {
    exitSuccess = 0,
    exitDataError = 1,      // a data error that persisted through all attempts
    exitDifferent = 1,      // diff: the presets differ, as diff(1) says it
    exitPedalError = 2,     // pedal not found, not opened, a transport failure, or in the wrong mode
    exitFileError = 3,      // a file missing, unreadable, not of the expected kind, or more than the pedal can take
    exitFileWriteError = 4, // a file that could not be written (read-only folder, full disk)
    exitFileInUse = 5,      // the backup file in the pedal's place is in use by another Calyra program
    exitUsage = 64,         // bad usage: unknown command or option, wrong arguments, a pedal not named among several
    exitNoWindow = 69,      // the window cannot be shown on this system (as sysexits' "unavailable")
    exitCancelled = 130,    // stopped by the user, as a shell reports an interrupted command
};

// What the code means, for each program's usage and manual page.
const char* exitCodeMeaning(ExitCode code);
// "Exit status:" and a line for each of `codes` with its meaning, broken
// between words to fit an 80-column terminal.
std::string exitStatusText(std::initializer_list<ExitCode> codes);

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
