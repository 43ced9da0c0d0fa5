#pragma once

#include "device/Pedal.h"
#include "eq/PresetRecord.h"
#include "presets/PresetTitleText.h"
#include "report/StatusLog.h"
#include "result/Outcome.h"

#include <string>

namespace calyra {

// The single-preset operations of the window: reading the preset the user
// selects, writing the edited record, and acknowledging edits. Each reports its outcome in the status log, message
// boxes and the status bar; the window applies what it shows.
class PresetEditFlow {
public:
    PresetEditFlow(Pedal& pedal, StatusLog& log, std::string supportEmail);

    // Reads `preset` into `image`. Either way the status bar ends empty with "Ready..".
    Outcome readSelectedPreset(int preset, OnePresetImage& image);
    // Writes `record` with `title` as `preset`.
    Outcome writeCurrentPreset(int preset, const PresetRecord& record, const TitleBytes& title);

    // The box text after a failed single read.
    std::string readWriteFailureMessage() const;
    // A read of `preset` that failed with `status`, told in a box, the log
    // and the status bar: nothing has been changed.
    Outcome reportReadFailure(int preset, Status status);

private:
    Pedal& pedal;
    StatusLog& log;
    std::string supportEmail;
};

} // namespace calyra
