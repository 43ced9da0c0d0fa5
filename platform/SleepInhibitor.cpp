#include "platform/SleepInhibitor.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(CALYRA_HAVE_SD_BUS)
#include <cerrno>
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

SleepInhibitor::SleepInhibitor(const std::string& jobName)
{
    sd_bus* bus = nullptr;
    if (const int opened = sd_bus_open_system(&bus); opened < 0) {
        reason = std::string("no system bus (") + std::strerror(-opened) + ")";
        return;
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const int called
        = sd_bus_call_method(bus, "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
            "Inhibit", &error, &reply, "ssss", "sleep:shutdown:idle", "Calyra", jobName.c_str(), "block");
    int fd = -1;
    if (called < 0)
        reason = std::string("logind did not answer (")
            + (error.message != nullptr ? error.message : std::strerror(-called)) + ")";
    else if (sd_bus_message_read(reply, "h", &fd) < 0 || fd < 0)
        reason = "logind's answer held no lock";
    // The reply owns its descriptor: the lock is kept in a copy of our own.
    else if ((lockFd = fcntl(fd, F_DUPFD_CLOEXEC, 3)) < 0)
        reason = std::string("the lock could not be kept (") + std::strerror(errno) + ")";
    holding = lockFd >= 0;
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_flush_close_unref(bus);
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
