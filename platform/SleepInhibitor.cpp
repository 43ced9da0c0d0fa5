#include "platform/SleepInhibitor.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(CALYRA_HAVE_SD_BUS)
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>
#endif

namespace calyra::platform {

#if defined(_WIN32)

SleepInhibitor::SleepInhibitor(const std::string&)
{
    holding = SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) != 0;
    if (!holding)
        reason = "the system refused to stay awake";
}

SleepInhibitor::~SleepInhibitor()
{
    if (holding)
        SetThreadExecutionState(ES_CONTINUOUS);
}

#elif defined(CALYRA_HAVE_SD_BUS)

namespace {

// How long the system bus and logind may take to answer, the connection's
// own handshake included: a bus that takes a call in and never answers
// must not hold up the job (nor Ctrl+C) for the bus's default 25 seconds.
constexpr std::uint64_t answerTimeoutUsec = 1000000;

struct InhibitCall {
    bool answered = false;
    int lockFd = -1;
    std::string reason;
};

int onInhibitAnswer(sd_bus_message* reply, void* userData, sd_bus_error*)
{
    auto& call = *static_cast<InhibitCall*>(userData);
    call.answered = true;
    int fd = -1;
    if (const sd_bus_error* error = sd_bus_message_get_error(reply); error != nullptr)
        call.reason = std::string("logind did not answer (")
            + (error->message != nullptr ? error->message : "an error without words") + ")";
    else if (sd_bus_message_read(reply, "h", &fd) < 0 || fd < 0)
        call.reason = "logind's answer held no lock";
    // The reply owns its descriptor: the lock is kept in a copy of our own.
    else if ((call.lockFd = fcntl(fd, F_DUPFD_CLOEXEC, 3)) < 0)
        call.reason = std::string("the lock could not be kept (") + std::strerror(errno) + ")";
    return 0;
}

std::uint64_t monotonicUsec()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Sends the call and waits for its answer until the deadline, whatever the
// bus does meanwhile.
InhibitCall callInhibit(sd_bus* bus, const std::string& jobName)
{
    InhibitCall call;
    sd_bus_message* request = nullptr;
    sd_bus_slot* slot = nullptr;
    int sent = sd_bus_message_new_method_call(bus, &request, "org.freedesktop.login1", "/org/freedesktop/login1",
        "org.freedesktop.login1.Manager", "Inhibit");
    if (sent >= 0)
        sent = sd_bus_message_append(request, "ssss", "sleep:shutdown:idle", "Calyra", jobName.c_str(), "block");
    if (sent >= 0)
        sent = sd_bus_call_async(bus, &slot, request, onInhibitAnswer, &call, answerTimeoutUsec);
    sd_bus_message_unref(request);
    if (sent < 0) {
        call.reason = std::string("logind could not be asked (") + std::strerror(-sent) + ")";
        return call;
    }
    const std::uint64_t deadline = monotonicUsec() + answerTimeoutUsec;
    while (!call.answered) {
        const int processed = sd_bus_process(bus, nullptr);
        if (processed < 0) {
            call.reason = std::string("the system bus failed (") + std::strerror(-processed) + ")";
            break;
        }
        if (processed > 0)
            continue;
        const std::uint64_t now = monotonicUsec();
        if (now >= deadline) {
            call.reason = "the system bus did not answer within a second";
            break;
        }
        sd_bus_wait(bus, deadline - now);
    }
    sd_bus_slot_unref(slot);
    return call;
}

} // namespace

SleepInhibitor::SleepInhibitor(const std::string& jobName)
{
    sd_bus* bus = nullptr;
    if (const int opened = sd_bus_open_system(&bus); opened < 0) {
        reason = std::string("no system bus (") + std::strerror(-opened) + ")";
        return;
    }
    InhibitCall call = callInhibit(bus, jobName);
    lockFd = call.lockFd;
    reason = call.reason;
    holding = lockFd >= 0;
    // Closing without a flush: a bus that answers nothing would take
    // whatever is still queued for ever.
    sd_bus_close_unref(bus);
}

SleepInhibitor::~SleepInhibitor()
{
    if (lockFd >= 0)
        ::close(lockFd);
}

#else

SleepInhibitor::SleepInhibitor(const std::string&)
    : reason("this build has no D-Bus")
{
}

SleepInhibitor::~SleepInhibitor() = default;

#endif

} // namespace calyra::platform
