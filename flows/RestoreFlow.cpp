#include "flows/RestoreFlow.h"

#include "flows/SaveFailureReport.h"

#include "product/AppSettings.h"
#include "files/RegularFile.h"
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

RestoreFlow::Outcome RestoreFlow::run(const std::filesystem::path& backupFile)
{
    // A pipe or a folder chosen by mistake is refused before it is opened.
    if (const calyra::Outcome regular = checkRegularFile(backupFile); !regular.succeeded())
        return reportFailure(Outcome::cannotOpen, regular.context());
    const BackupReadResult file = BackupFile::read(backupFile);
    if (file.kind == BackupReadResult::Kind::cannotOpen)
        return reportFailure(Outcome::cannotOpen, std::strerror(file.errorNumber));
    if (file.kind == BackupReadResult::Kind::wrongFile)
        return reportFailure(Outcome::wrongFile, {});

    const Status result = pedal.presets.writeAllPresets(file.body);
    if (result != Status::ok)
        return reportFailure(result == Status::fileWriteFailed ? Outcome::saveFailed
                : result == Status::dataError                 ? Outcome::dataError
                                                              : Outcome::linkFailed,
            {});
    pedal.link.sendMessage(protocol::MSG_PRESETS_RESTORED);
    return Outcome::completed;
}

void RestoreFlow::logCompleted()
{
    log.log(Prefix::spaced, "Restore completed.");
}

RestoreFlow::Outcome RestoreFlow::reportFailure(Outcome outcome, const std::string& detail)
{
    FlowReporter& user = log.reporter();
    switch (outcome) {
    case Outcome::cannotOpen:
        user.showInformation("The backup file could not be opened (" + detail + "). No preset has been changed.");
        log.log(Prefix::tight, "> Restore operation failed, the file could not be opened.");
        pedal.link.setStatus(1.0, "File error.");
        break;
    case Outcome::wrongFile:
        user.showInformation("Error: wrong file has been loaded. The filename should look like this: < "
                             "Velmora_Backup_on_....bkp >. If you are sure that you got the correct file but keep "
                             "getting this error message, contact us at "
            + AppSettings::supportEmail() + ".");
        log.log(Prefix::tight, "> Restore operation failed, wrong file was loaded.");
        pedal.link.setStatus(1.0, "File error.");
        break;
    case Outcome::linkFailed:
        user.showInformation("Restore failed - please try again.\n\n> Check USB connection and try again.");
        log.log(Prefix::tight, "> Restore operation failed, check the USB connection and try again.");
        pedal.link.setStatus(1.0, "Restore error.");
        break;
    case Outcome::dataError:
        user.showInformation("Data errors detected while writing preset data, please try again.");
        log.log(Prefix::tight, "> Restore operation failed due to data error, try again.");
        pedal.link.setStatus(1.0, "Restore error.");
        break;
    case Outcome::saveFailed:
        reportSaveFailure(pedal, log, "Restore error.");
        break;
    case Outcome::completed:
        break;
    }
    return outcome;
}

} // namespace calyra
