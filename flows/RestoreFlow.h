#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"

#include <filesystem>

namespace calyra {

// Writes the 64 presets of a backup file back into the pedal. Nothing is
// sent unless the file is a whole backup; every failure is reported.
class RestoreFlow {
public:
    enum class Outcome { completed, cannotOpen, wrongFile, linkFailed, dataError, saveFailed };

    RestoreFlow(Pedal& pedal, StatusLog& log);

    Outcome run(const std::filesystem::path& backupFile);
    // The line that closes a completed restore.
    void logCompleted();

private:
    Outcome reportFailure(Outcome outcome, const std::string& detail);

    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
