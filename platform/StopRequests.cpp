#include "platform/StopRequests.h"

#include <atomic>
#include <cstring>

#if defined(_WIN32)
#include <cstdio>
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace calyra::platform {

namespace {

std::atomic<bool> requested { false };
const char* firstLine = "";
const char* laterLine = "";

// Only what a signal handler may do: an atomic flag and write(2).
void say(const char* line)
{
#if defined(_WIN32)
    std::fputs(line, stderr);
    std::fflush(stderr);
#else
    const ssize_t ignored = ::write(STDERR_FILENO, line, std::strlen(line));
    (void)ignored;
#endif
}

#if defined(_WIN32)
BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    requestStop();
    return TRUE;
}
#else
void onSignal(int)
{
    requestStop();
}
#endif

} // namespace

void catchStopRequests(const char* stoppingLine, const char* refusalLine)
{
    firstLine = stoppingLine;
    laterLine = refusalLine;
#if defined(_WIN32)
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
#else
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // A read or a sleep that a signal breaks goes on, so the stop is taken
    // at a safe point and not in the middle of an exchange.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#endif
}

bool stopRequested()
{
    return requested.load();
}

void requestStop()
{
    say(requested.exchange(true) ? laterLine : firstLine);
}

void clearStopRequest()
{
    requested.store(false);
}

} // namespace calyra::platform
