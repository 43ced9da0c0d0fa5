/*
 * Keeps one shared time and puts it in front of each line sent to the reporter. log() reuses that
 * time, so lines logged between two stamps carry the same one; logNow() refreshes it first. The
 * reporter and clock are held by reference and must outlive the log.
 */
#include "report/StatusLog.h"

#include <cstdio>

namespace calyra {

StatusLog::StatusLog(FlowReporter& reporter, const LogClock& clock)
    : output(reporter)
    , timeSource(clock)
    , latest(clock.now())
{
}

void StatusLog::stamp()
{
    // The clock is read before locking, so the mutex covers only the copy.
    const LocalTime now = timeSource.now();
    const std::lock_guard<std::mutex> lock(latestMutex);
    latest = now;
}

LocalTime StatusLog::latestEventTime() const
{
    const std::lock_guard<std::mutex> lock(latestMutex);
    return latest;
}

void StatusLog::log(Prefix prefix, const std::string& message)
{
    // latestEventTime() returns a copy and releases the mutex before appendLog runs, so a reporter
    // may ask for the time without deadlock.
    output.appendLog(format(prefix, latestEventTime(), message));
}

void StatusLog::logNow(Prefix prefix, const std::string& message)
{
    stamp();
    log(prefix, message);
}

std::string StatusLog::format(Prefix prefix, const LocalTime& time, const std::string& message)
{
    // The longer form, as in "[12:34:56] :  ", takes 14 characters and the terminator.
    char stampText[24];
    std::snprintf(stampText, sizeof stampText,
        prefix == Prefix::tight ? "[%02d:%02d:%02d]:  " : "[%02d:%02d:%02d] :  ", time.hour, time.minute, time.second);
    return stampText + message + "\n";
}

} // namespace calyra
