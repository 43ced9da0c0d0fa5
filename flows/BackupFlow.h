#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"
#include "result/Outcome.h"

#include <filesystem>
#include <system_error>

namespace calyra {

// Copies all presets of the pedal into a new dated ".bkp" file in the
// preset folder, reporting the outcome in the log, a box and the status bar.
class BackupFlow {
public:
    struct Result {
        // ok; transportFailure or dataError from the read; fileWriteFailed
        // when the file could not be made or written (its name and the reason
        // are in the context).
        Outcome outcome;
        // The backup written, or the file that could not be written.
        std::filesystem::path path;
    };

    BackupFlow(Pedal& pedal, StatusLog& log);

    // Run after the user confirmed: the file is named by the time of that confirmation.
    Result run(const std::filesystem::path& presetFolder);
    // The same into a file the user named; an existing file is never replaced.
    Result runTo(const std::filesystem::path& backupFile);

private:
    // What the success text names: the preset folder of a dated backup, or
    // the very file the user named.
    enum class Location { folder, file };

    Result write(const std::filesystem::path& desiredPath, Location location);
    Result reportCompleted(const std::filesystem::path& path, Location location);
    Result reportReadFailure(Status status);
    Result reportFileNotWritten(const std::filesystem::path& path, const std::error_code& error);

    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
