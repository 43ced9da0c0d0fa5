/*
 * The constructor starts a forked dbus-daemon through a shell pipe, reads its address and pid from
 * the output and publishes the address in the environment. The mock logind and the queries here
 * both find the bus through that variable, so the daemon has to come first. Each query opens and
 * drops a connection of its own. An empty address marks a daemon that did not start, and the
 * destructor ends the mock before the daemon.
 */
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

namespace calyra::test {

using Inhibitor = std::tuple<std::string, std::string, std::string, std::string>;

// A system bus of the test's own, with python3-dbusmock's logind on it when
// asked for; the program reaches it through DBUS_SYSTEM_BUS_ADDRESS.
class PrivateSystemBus {
public:
    explicit PrivateSystemBus(bool withLogind)
    {
        std::FILE* daemon = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (daemon == nullptr)
            return;
        char line[512] = {};
        if (std::fgets(line, sizeof line, daemon) != nullptr)
            address = std::string(line, std::strcspn(line, "\n"));
        // The address comes first and the pid second, so the two reads must keep this order.
        // Without a second line the pid stays -1.
        if (std::fgets(line, sizeof line, daemon) != nullptr)
            daemonPid = static_cast<pid_t>(std::atoi(line));
        ::pclose(daemon);
        if (address.empty())
            return;
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
        // The variable must be set by now: the forked mock inherits it, and logindAnswers()
        // connects through it.
        if (withLogind)
            startLogind();
    }
    ~PrivateSystemBus()
    {
        // A pid of -1 means not started, and kill() with -1 would signal every process it may
        // reach, hence the check.
        if (logindPid > 0) {
            ::kill(logindPid, SIGTERM);
            ::waitpid(logindPid, nullptr, 0);
        }
        // The daemon forked itself away from the shell, so it is no child of this process and
        // cannot be waited for.
        if (daemonPid > 0)
            ::kill(daemonPid, SIGTERM);
        ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
    PrivateSystemBus(const PrivateSystemBus&) = delete;
    PrivateSystemBus& operator=(const PrivateSystemBus&) = delete;

    bool running() const { return !address.empty(); }
    bool logindAnswers() const { return listed().has_value(); }

    // logind's ListInhibitors: what, who, why and mode of each lock.
    std::optional<std::vector<Inhibitor>> listed() const
    {
        sd_bus* bus = nullptr;
        if (sd_bus_open_system(&bus) < 0)
            return std::nullopt;
        sd_bus_message* reply = nullptr;
        std::optional<std::vector<Inhibitor>> locks;
        if (sd_bus_call_method(bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                "org.freedesktop.login1.Manager", "ListInhibitors", nullptr, &reply, "")
            >= 0) {
            // An answered call gives a list even when no lock is held; nullopt is kept for no bus
            // or no answer.
            locks.emplace();
            sd_bus_message_enter_container(reply, 'a', "(ssssuu)");
            const char *what, *who, *why, *mode;
            std::uint32_t user, pid;
            // The strings point into the reply, so they are copied before it is released.
            while (sd_bus_message_read(reply, "(ssssuu)", &what, &who, &why, &mode, &user, &pid) > 0)
                locks->emplace_back(what, who, why, mode);
        }
        sd_bus_message_unref(reply);
        sd_bus_flush_close_unref(bus);
        return locks;
    }

    // The mock lets a lock go when it sees its descriptor close, a moment later.
    std::vector<Inhibitor> listedOnceSettled(std::size_t expectedCount) const
    {
        std::vector<Inhibitor> locks;
        // Up to 100 tries 20 ms apart, about two seconds; after that the last list seen is
        // returned, whatever its size.
        for (int attempt = 0; attempt < 100; ++attempt) {
            locks = listed().value_or(std::vector<Inhibitor> {});
            if (locks.size() == expectedCount)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return locks;
    }

private:
    void startLogind()
    {
        logindPid = ::fork();
        if (logindPid == 0) {
            const int nothing = ::open("/dev/null", O_WRONLY);
            ::dup2(nothing, STDOUT_FILENO);
            ::dup2(nothing, STDERR_FILENO);
            ::execl("/usr/bin/python3", "python3", "-m", "dbusmock", "--system", "--template", "logind", nullptr);
            ::_exit(127);
        }
        // Waits up to about five seconds (250 times 20 ms) and ends early once the mock answers.
        for (int attempt = 0; attempt < 250 && !logindAnswers(); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    std::string address;
    pid_t daemonPid = -1;
    pid_t logindPid = -1;
};

constexpr const char* noLogindMock
    = "python3-dbusmock's logind did not start on a private bus (scripts/install-deps.sh installs it)";

} // namespace calyra::test
