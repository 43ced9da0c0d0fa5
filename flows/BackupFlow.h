#pragma once

#include "device/Pedal.h"
#include "flows/StatusLog.h"

#include <filesystem>

namespace calyra {

// Copies all 64 presets of the pedal into a new dated ".bkp" file in the
// preset folder, reporting the outcome in the log, a box and the status bar.
class BackupFlow {
public:
    enum class Outcome { completed, cannotCreate, linkFailed, dataError };
    struct Result {
        Outcome outcome = Outcome::linkFailed;
        std::filesystem::path path;
    };

    BackupFlow(Pedal& pedal, StatusLog& log);

    // Run after the user confirmed: the file is named by the time of that confirmation.
    Result run(const std::filesystem::path& presetFolder);
    // The same into a file the user named; an existing file is never replaced.
    Result runTo(const std::filesystem::path& backupFile);

private:
    Result write(const std::filesystem::path& desiredPath);
    Result report(Outcome outcome, const std::filesystem::path& path);

    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
