#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"

namespace calyra {

// A backup file in the pedal's place that could not be saved: the box and
// the log line name the file and the system's reason, and say that the file
// holds what it held before the operation. `statusText` goes to the status
// bar ("Write error.").
void reportSaveFailure(Pedal& pedal, StatusLog& log, const char* statusText);

} // namespace calyra
