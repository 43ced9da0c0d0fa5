/*
 * Restores all presets from a backup file in three stages: check that it is a regular file, read
 * it whole, then write it to the pedal. Nothing is written until the file has been read and
 * accepted, which is why the file reports can promise that no preset has changed. Once writing has
 * begun, a failure is told with the number of presets completed, from which presetsAfterStop()
 * works out the state the pedal is left in.
 */
#include "flows/RestoreFlow.h"

#include "device/PresetImageLayout.h"
#include "files/RegularFile.h"
#include "flows/SaveFailureReport.h"
#include "presets/BackupFile.h"
#include "product/AppSettings.h"

#include <string>

namespace calyra {

namespace {

using Prefix = StatusLog::Prefix;

constexpr int presetCount = PresetImageLayout::presetCount;

// What the pedal holds after a restore that stopped: the presets written
// whole, the one it was writing, the ones it never reached.
std::string presetsAfterStop(int presetsWritten)
{
    // With 3 presets written, presets 1 to 3 hold the backup, preset 4 may be changed in part and
    // the rest are untouched. With none written there is no finished range to name, so that case
    // has its own sentence.
    const std::string next = std::to_string(presetsWritten + 1);
    if (presetsWritten == 0)
        return "The restore stopped before the first preset was written: preset 1 may have changed in part, the "
               "others are as they were.";
    return "The restore stopped after " + std::to_string(presetsWritten) + " of " + std::to_string(presetCount)
        + " presets: presets 1 to " + std::to_string(presetsWritten) + " hold the backup's presets, preset " + next
        + " may have changed in part, the others are as they were.";
}

} // namespace

RestoreFlow::RestoreFlow(Pedal& attachedPedal, StatusLog& statusLog)
    : pedal(attachedPedal)
    , log(statusLog)
{
}

Outcome RestoreFlow::run(const std::filesystem::path& backupFile)
{
    // A pipe or a folder chosen by mistake is refused before it is opened.
    if (const Outcome regular = checkRegularFile(backupFile); !regular.succeeded())
        return reportCannotOpen(regular.context());
    // Two kinds of failure come out of this read. A system error is reported as a file that could
    // not be opened; any other fault means the content was not accepted and goes to
    // reportWrongFile().
    const Expected<BackupBody> file = BackupFile::read(backupFile);
    if (file.outcome().fileFault() == FileFault::systemError)
        return reportCannotOpen(file.outcome().context());
    if (!file.succeeded())
        return reportWrongFile(file.outcome());

    // Filled in by writeAllPresets() and needed only when it fails, to tell how far the restore
    // came.
    int presetsWritten = 0;
    if (const Status written = pedal.presets.writeAllPresets(file.value(), presetsWritten); written != Status::ok)
        return reportWriteFailure(written, presetsWritten);
    // Sent only after all presets were written, so a restore that stopped midway never announces
    // itself to the pedal as done.
    pedal.link.sendMessage(protocol::MSG_PRESETS_RESTORED);
    return Outcome::success();
}

// run() does not write this line itself; the caller adds it when it regards the restore as
// finished.
void RestoreFlow::logCompleted()
{
    log.log(Prefix::spaced, "Restore completed.");
}

// Serves both the regular-file check and a failed open, with the reason given in the box and the
// outcome but not in the log.
Outcome RestoreFlow::reportCannotOpen(const std::string& reason)
{
    log.reporter().showInformation("The backup file could not be opened (" + reason + "). No preset has been changed.");
    log.log(Prefix::tight, "> Restore operation failed, the file could not be opened.");
    pedal.link.setStatus(1.0, "File error.");
    return Outcome::failure(Status::badFile, "opening the backup file: " + reason);
}

Outcome RestoreFlow::reportWrongFile(const Outcome& read)
{
    // A file cut short is told apart from a wrong one, since advice about the filename would not
    // help there. Its context holds the sizes and is repeated in the box, the log and the outcome.
    if (read.fileFault() == FileFault::cutShort) {
        const std::string& size = read.context();
        log.reporter().showInformation("This backup file is cut short. " + size + " No preset has been changed.");
        log.log(Prefix::tight, "> Restore operation failed, the backup file is cut short. " + size);
        pedal.link.setStatus(1.0, "File error.");
        return Outcome::failure(Status::badFile, "the file is cut short: " + size);
    }
    log.reporter().showInformation("Error: wrong file has been loaded. The filename should look like this: < "
                                   "Velmora_Backup_on_....bkp >. If you are sure that you got the correct file but "
                                   "keep getting this error message, contact us at "
        + AppSettings::supportEmail() + ".");
    log.log(Prefix::tight, "> Restore operation failed, wrong file was loaded.");
    pedal.link.setStatus(1.0, "File error.");
    // The reader's own outcome goes back, so its fault kind stays available to the caller.
    return read;
}

Outcome RestoreFlow::reportWriteFailure(Status status, int presetsWritten)
{
    // A failed save of a backup file is told in its own words and leaves out the count of presets.
    if (status == Status::fileWriteFailed) {
        reportSaveFailure(pedal, log, "Restore error.");
        return pedal.link.lastSaveFailure().within("writing the presets");
    }
    const std::string stopped = presetsAfterStop(presetsWritten);
    if (status == Status::dataError) {
        log.reporter().showInformation(
            "Data errors detected while writing preset data, please try again.\n\n" + stopped);
        log.log(Prefix::tight, "> Restore operation failed due to data error, try again.");
    } else {
        log.reporter().showInformation(
            "Restore failed - please try again.\n\n> Check USB connection and try again.\n\n" + stopped);
        log.log(Prefix::tight, "> Restore operation failed, check the USB connection and try again.");
    }
    // Follows either log line above, so the log also records which presets were changed.
    log.log(Prefix::tight, "> " + stopped);
    pedal.link.setStatus(1.0, "Restore error.");
    return Outcome::failure(status,
        "writing the presets: " + std::to_string(presetsWritten) + " of " + std::to_string(presetCount) + " written");
}

} // namespace calyra
