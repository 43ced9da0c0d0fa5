#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"
#include "result/Expected.h"

#include <filesystem>
#include <system_error>

namespace calyra {

// Copies all presets of the pedal into a new dated ".bkp" file in the
// preset folder, reporting the outcome in the log, a box and the status bar.
class BackupFlow {
public:
    BackupFlow(Pedal& pedal, StatusLog& log);

    // Run after the user confirmed: the file is named by the time of that
    // confirmation. Gives the backup written, or transportFailure or
    // dataError from the read, or fileWriteFailed when the file could not be
    // made or written (its name and the reason are in the context).
    Expected<std::filesystem::path> run(const std::filesystem::path& presetFolder);
    // The same into a file the user named; an existing file is never replaced.
    Expected<std::filesystem::path> runTo(const std::filesystem::path& backupFile);

private:
    // What the success text names: the preset folder of a dated backup, or
    // the very file the user named.
    enum class Location { folder, file };

    Expected<std::filesystem::path> write(const std::filesystem::path& desiredPath, Location location);
    Expected<std::filesystem::path> reportCompleted(const std::filesystem::path& path, Location location);
    Outcome reportReadFailure(Status status);
    Outcome reportFileNotWritten(const Outcome& notWritten);

    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
