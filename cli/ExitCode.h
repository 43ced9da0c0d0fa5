#pragma once

#include "device/LinkResult.h"

namespace calyra {

// calyra-cli's exit codes.
enum ExitCode : int {
    exitSuccess = 0,
    exitDataError = 1,   // a data error that persisted through all attempts
    exitPedalError = 2,  // pedal not found, not opened, or a transport failure
    exitFileError = 3,   // a file missing, unreadable or not of the expected kind
    exitUsage = 64,
};

// The exit code for a device operation's result.
inline int exitCodeFor(int linkResult)
{
    if (linkResult == linkSuccess)
        return exitSuccess;
    return linkResult == linkDataError ? exitDataError : exitPedalError;
}

} // namespace calyra
