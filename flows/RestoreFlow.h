#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"
#include "result/Outcome.h"

#include <filesystem>
#include <string>

namespace calyra {

// Writes the presets of a backup file back into the pedal. Nothing is
// sent unless the file is a whole backup; every failure is reported.
class RestoreFlow {
public:
    RestoreFlow(Pedal& pedal, StatusLog& log);

    // ok; badFile when the file could not be opened or is not a whole backup
    // (nothing sent); transportFailure or dataError from writing the presets;
    // fileWriteFailed when a backup file in the pedal's place could not be saved.
    Outcome run(const std::filesystem::path& backupFile);
    // The line that closes a completed restore.
    void logCompleted();

private:
    Outcome reportCannotOpen(const std::string& reason);
    // Not a backup: a file cut short is told its size against a backup's.
    Outcome reportWrongFile(const Outcome& read);
    // The write stopped after `presetsWritten` whole presets.
    Outcome reportWriteFailure(Status status, int presetsWritten);

    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
