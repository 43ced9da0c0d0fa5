#pragma once

namespace calyra::platform {

// Ctrl+C and a request to terminate (SIGINT and SIGTERM; Ctrl+C, Ctrl+Break
// and closing the console on Windows) become a request to stop that the
// program answers at its next safe point, instead of ending the process in
// the middle of an exchange with the pedal. The first request prints
// `stoppingLine` on standard error; each later one prints `refusalLine`.
void catchStopRequests(const char* stoppingLine, const char* refusalLine);

bool stopRequested();

// What a caught signal does, for the tests: the first call requests the
// stop, a later one is refused with its line.
void requestStop();
void clearStopRequest();

} // namespace calyra::platform
