#pragma once

#include "platform/SleepInhibitor.h"
#include "report/StatusLog.h"

#include <string>

namespace calyra {

// The system kept from sleeping and shutting down while a firmware update,
// library update, factory reset or restore runs, told in the status log;
// where it cannot be, the job carries on and the log says why.
class SleepHold {
public:
    SleepHold(StatusLog& log, const std::string& jobName);

private:
    platform::SleepInhibitor inhibitor;
};

} // namespace calyra
