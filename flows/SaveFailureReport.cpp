/*
 * Takes the reason from the link's last save failure, not from its caller, so it belongs right
 * after the endChanges call that reported fileWriteFailed.
 */
#include "flows/SaveFailureReport.h"

namespace calyra {

void reportSaveFailure(Pedal& pedal, StatusLog& log, const char* statusText)
{
    const std::string why = pedal.link.lastSaveFailure().context();
    log.reporter().showInformation("The backup file could not be saved: " + why
        + ".\n\n> The file holds what it held before; nothing of this operation has been kept.");
    log.logNow(StatusLog::Prefix::spaced, " Saving the backup file failed: " + why + ".");
    pedal.link.setStatus(1.0, statusText);
}

} // namespace calyra
