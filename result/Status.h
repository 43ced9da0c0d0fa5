#pragma once

namespace calyra {

// How an operation on the pedal or on a file ended. One vocabulary for the
// link's operations, the flows and the session; the command line maps it to
// its exit codes and the window to its boxes and status words.
enum class Status {
    ok,
    transportFailure, // pedal absent, not opened, link closed or cable cut: never retried
    dataError,        // a bad CRC or an ERROR status that persisted through all attempts
    wrongMode, // the pedal answered in the other mode than the step needs (still in its bootloader after an update)
    badFile,   // a file that is missing, unreadable, not a regular file or not of the expected kind, or a download that
               // did not arrive whole
    fileWriteFailed, // a file that could not be written (full disk, read-only folder...)
    refused,         // a request the program will not send: out of range, does not fit, not allowed now
    cancelled,       // stopped by the user
    inUse,           // a file another program holds open for its changes
};

// A few words for logs and tests: "ok", "transport failure", ...
const char* describe(Status status);

} // namespace calyra
