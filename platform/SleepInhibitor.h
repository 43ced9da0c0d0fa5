#pragma once

#include <string>

namespace calyra::platform {

// Asks the system not to sleep, shut down or go idle for as long as it
// lives, and lets go when it goes, whichever way the job ends.
//
// Linux: a "block" inhibitor lock for "sleep:shutdown:idle" from logind
// over the system D-Bus (who "Calyra", why the job's name), held by the
// file descriptor logind hands out. Windows: the thread's execution state
// keeps the system awake (the job's thread must be the one that ends it).
class SleepInhibitor {
public:
    explicit SleepInhibitor(const std::string& jobName);
    ~SleepInhibitor();
    SleepInhibitor(const SleepInhibitor&) = delete;
    SleepInhibitor& operator=(const SleepInhibitor&) = delete;

    bool held() const { return holding; }
    // Why the system was not asked (no system bus, no logind, ...), for a log line.
    const std::string& whyNotHeld() const { return reason; }

private:
    bool holding = false;
    int lockFd = -1;
    std::string reason;
};

} // namespace calyra::platform
