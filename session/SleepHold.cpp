/*
 * Holds a sleep inhibitor for as long as the object lives and logs whether it took effect; a
 * refusal is only logged, so the job runs either way.
 */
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
            "The computer may sleep during the " + jobName + ": it could not be kept awake (" + inhibitor.whyNotHeld()
                + "). The " + jobName + " goes on.");
}

} // namespace calyra
