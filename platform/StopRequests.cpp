#include "platform/StopRequests.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <cstdio>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace calyra::platform {

namespace {

std::atomic<bool> requested { false };
// The exit code a stop ends the program with at once; below 0 while the
// program stops at its next safe point instead.
std::atomic<int> immediateExitCode { -1 };
const char* firstLine = "";
const char* laterLine = "";
std::atomic<const char*> endingWords { "" };

// Only what a signal handler may do: an atomic flag, write(2) and _exit(2).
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

void onStopRequest()
{
    if (const int exitCode = immediateExitCode.load(); exitCode >= 0) {
        say(endingWords.load());
        std::_Exit(exitCode);
    }
    requestStop();
}

#if defined(_WIN32)
BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    onStopRequest();
    return TRUE;
}

// The C library's own signals (raise()) mean the same; Windows resets the
// handler after each call.
void onSignal(int number)
{
    std::signal(number, onSignal);
    onStopRequest();
}
#else
void onSignal(int)
{
    onStopRequest();
}
#endif

} // namespace

void catchStopRequests(const char* stoppingLine, const char* refusalLine)
{
    firstLine = stoppingLine;
    laterLine = refusalLine;
#if defined(_WIN32)
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
#else
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // A read or a sleep that a signal breaks goes on, so the stop is taken
    // at a safe point and not in the middle of an exchange.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A closed terminal is a request to stop like any other.
    sigaction(SIGHUP, &action, nullptr);
    // A reader that went away (`| head`) must not end a flash write half
    // way: the write to it fails instead.
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
#endif
}

bool stopRequested()
{
    return requested.load();
}

void endAtOnceOnStop(int exitCode, const char* endingLine)
{
    endingWords.store(endingLine);
    immediateExitCode.store(exitCode);
    // A request that came just before the wait began is answered now.
    if (requested.load()) {
        say(endingLine);
        std::_Exit(exitCode);
    }
}

void stopAtSafePoints()
{
    immediateExitCode.store(-1);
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
