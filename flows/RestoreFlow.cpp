#include "flows/RestoreFlow.h"

#include "product/AppSettings.h"
#include "files/RegularFile.h"
#include "flows/SaveFailureReport.h"
#include "presets/BackupFile.h"

#include <cstring>

namespace calyra {

namespace {
using Prefix = StatusLog::Prefix;
} // namespace

RestoreFlow::RestoreFlow(Pedal& pedal, StatusLog& log)
    : pedal(pedal)
    , log(log)
{
}

Outcome RestoreFlow::run(const std::filesystem::path& backupFile)
{
    // A pipe or a folder chosen by mistake is refused before it is opened.
    if (const Outcome regular = checkRegularFile(backupFile); !regular.succeeded())
        return reportCannotOpen(regular.context());
    const BackupReadResult file = BackupFile::read(backupFile);
    if (file.kind == BackupReadResult::Kind::cannotOpen)
        return reportCannotOpen(std::strerror(file.errorNumber));
    if (file.kind == BackupReadResult::Kind::wrongFile)
        return reportWrongFile();

    if (const Status written = pedal.presets.writeAllPresets(file.body); written != Status::ok)
        return reportWriteFailure(written);
    pedal.link.sendMessage(protocol::MSG_PRESETS_RESTORED);
    return Outcome::success();
}

void RestoreFlow::logCompleted()
{
    log.log(Prefix::spaced, "Restore completed.");
}

Outcome RestoreFlow::reportCannotOpen(const std::string& reason)
{
    log.reporter().showInformation("The backup file could not be opened (" + reason + "). No preset has been changed.");
    log.log(Prefix::tight, "> Restore operation failed, the file could not be opened.");
    pedal.link.setStatus(1.0, "File error.");
    return Outcome::failure(Status::badFile, "opening the backup file: " + reason);
}

Outcome RestoreFlow::reportWrongFile()
{
    log.reporter().showInformation("Error: wrong file has been loaded. The filename should look like this: < "
                                   "Velmora_Backup_on_....bkp >. If you are sure that you got the correct file but "
                                   "keep getting this error message, contact us at "
        + AppSettings::supportEmail() + ".");
    log.log(Prefix::tight, "> Restore operation failed, wrong file was loaded.");
    pedal.link.setStatus(1.0, "File error.");
    return Outcome::failure(Status::badFile, "the file is not a backup");
}

Outcome RestoreFlow::reportWriteFailure(Status status)
{
    if (status == Status::fileWriteFailed) {
        reportSaveFailure(pedal, log, "Restore error.");
        return pedal.link.lastSaveFailure().within("writing the presets");
    }
    if (status == Status::dataError) {
        log.reporter().showInformation("Data errors detected while writing preset data, please try again.");
        log.log(Prefix::tight, "> Restore operation failed due to data error, try again.");
    } else {
        log.reporter().showInformation("Restore failed - please try again.\n\n> Check USB connection and try again.");
        log.log(Prefix::tight, "> Restore operation failed, check the USB connection and try again.");
    }
    pedal.link.setStatus(1.0, "Restore error.");
    return Outcome::failure(status, "writing the presets");
}

} // namespace calyra
