#pragma once

#include "report/StatusLog.h"

#include <functional>
#include <string>

namespace calyra {

// Turns a reported control change into the status-log line "Parameter change
// OK.", only while the preset list can be used: a change made while the
// presets are out of reach is not the preset's.
class ParameterChangeReporter {
public:
    static constexpr const char* parameterChangeText = "Parameter change OK.";

    // A status-log message: the window stamps it with the time in the given form.
    using StatusMessage = std::function<void(StatusLog::Prefix, const std::string&)>;

    // Until set, the preset list counts as disabled.
    void setPresetListEnabled(std::function<bool()> isEnabled) { presetListEnabled = std::move(isEnabled); }
    void setStatusMessage(StatusMessage message) { statusMessage = std::move(message); }

    void report() const;

private:
    std::function<bool()> presetListEnabled;
    StatusMessage statusMessage;
};

} // namespace calyra
