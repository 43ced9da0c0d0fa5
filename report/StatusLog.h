#pragma once

#include "report/FlowReporter.h"
#include "report/LogClock.h"

#include <mutex>
#include <string>

namespace calyra {

// Stamps status-log lines with the latest-event time. Each message has its own
// fixed prefix form: "[hh:mm:ss]:  " or "[hh:mm:ss] :  ".
class StatusLog {
public:
    enum class Prefix { tight, spaced };

    StatusLog(FlowReporter& reporter, const LogClock& clock);

    // Reads the clock into the latest-event time.
    void stamp();
    LocalTime latestEventTime() const;
    // Writes `message` (without its newline) stamped with the latest-event time.
    void log(Prefix prefix, const std::string& message);
    // Reads the clock, then logs.
    void logNow(Prefix prefix, const std::string& message);

    static std::string format(Prefix prefix, const LocalTime& time, const std::string& message);

    FlowReporter& reporter() { return output; }
    const LogClock& clock() const { return timeSource; }

private:
    FlowReporter& output;
    const LogClock& timeSource;
    // The worker thread stamps and logs too.
    mutable std::mutex latestMutex;
    LocalTime latest;
};

} // namespace calyra
