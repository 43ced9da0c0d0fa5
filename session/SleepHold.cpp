#include "session/SleepHold.h"

namespace calyra {

SleepHold::SleepHold(StatusLog& log, const std::string& jobName)
    : inhibitor(jobName)
{
    if (inhibitor.held())
        log.logNow(
            StatusLog::Prefix::tight, "The computer will not sleep or shut down while the " + jobName + " runs.");
    else
        log.logNow(StatusLog::Prefix::tight,
            "The computer could not be kept from sleeping (" + inhibitor.whyNotHeld() + "); the " + jobName
                + " goes on.");
}

} // namespace calyra
