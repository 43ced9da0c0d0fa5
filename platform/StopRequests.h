#pragma once

namespace calyra::platform {

// Ctrl+C, a request to terminate and a closed terminal (SIGINT, SIGTERM and
// SIGHUP; Ctrl+C, Ctrl+Break and closing the console on Windows) become a
// request to stop that the program answers at its next safe point, instead
// of ending the process in the middle of an exchange with the pedal. The
// first request prints `stoppingLine` on standard error; each later one
// prints `refusalLine`. A reader that went away (SIGPIPE) ends nothing: the
// write fails, and the program decides what that means.
void catchStopRequests(const char* stoppingLine, const char* refusalLine);

bool stopRequested();

// While the program waits for a person's answer nothing has been changed,
// so a stop request ends it at once with `exitCode`, `endingLine` printed on
// standard error, until stopAtSafePoints() is called again.
void endAtOnceOnStop(int exitCode, const char* endingLine);
void stopAtSafePoints();

// What a caught signal does, for the tests: the first call requests the
// stop, a later one is refused with its line.
void requestStop();
void clearStopRequest();

} // namespace calyra::platform
