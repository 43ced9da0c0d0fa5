/*
 * Reads all presets into memory, then commits them to a backup file. run and runTo differ only in
 * the path they choose and in how the success text names it; both go through write, which ends in
 * one of the three report methods. Those tell the user in a box, the log and the status bar before
 * handing back the result.
 */
#include "flows/BackupFlow.h"

#include "presets/BackupImage.h"
#include "presets/BackupNaming.h"
#include "presets/BackupWriter.h"

#include <string>
#include <system_error>

namespace calyra {

namespace {

using Prefix = StatusLog::Prefix;

} // namespace

BackupFlow::BackupFlow(Pedal& attachedPedal, StatusLog& statusLog)
    : pedal(attachedPedal)
    , log(statusLog)
{
}

Expected<std::filesystem::path> BackupFlow::run(const std::filesystem::path& presetFolder)
{
    // The stamp comes first because the dated name is built from the log's latest event time.
    log.stamp();
    return write(BackupNaming::datedPath(presetFolder, brokenDownTime(log.latestEventTime())), Location::folder);
}

Expected<std::filesystem::path> BackupFlow::runTo(const std::filesystem::path& backupFile)
{
    log.stamp();
    return write(backupFile, Location::file);
}

Expected<std::filesystem::path> BackupFlow::write(const std::filesystem::path& desiredPath, Location location)
{
    BackupWriter writer(desiredPath);
    // Asked before the pedal is read, so an unusable folder is reported without waiting for the
    // presets.
    if (const Outcome ready = writer.folderReady(); !ready.succeeded())
        return reportFileNotWritten(ready);

    SlotImage body {};
    const Status result = pedal.presets.readAllPresetsIntoSlots(body);
    // Any status but ok leaves before commit, so a partly filled body never becomes a backup.
    if (result != Status::ok)
        return reportReadFailure(result);

    const Expected<std::filesystem::path> written = writer.commit(BackupImage::fromBody(body));
    if (!written.succeeded()) {
        pedal.link.print("FAILED writing to backup file!\n");
        return reportFileNotWritten(written.outcome());
    }
    // Reports the path that commit gave back, not the one that was asked for.
    return reportCompleted(written.value(), location);
}

Expected<std::filesystem::path> BackupFlow::reportCompleted(const std::filesystem::path& path, Location location)
{
    // Name the folder the file really went to, whatever the platform; a file
    // the user named is named whole, even when given without a folder.
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    // Joining an empty name keeps the closing separator: "/presets/a.bkp" is shown as "/presets/".
    // A named file is shown by its absolute path, or as it was given when that path cannot be
    // worked out.
    const std::string where = location == Location::folder ? (path.parent_path() / "").generic_string()
                                                           : (error ? path : whole).generic_string();
    log.reporter().showInformation("Backup complete. Backup file location: " + where);
    log.log(Prefix::tight, "> Backup file succesfully created.");
    pedal.link.setStatus(1.0, "Backup complete");
    return path;
}

Outcome BackupFlow::reportReadFailure(Status status)
{
    if (status == Status::dataError) {
        log.reporter().showInformation("Errors detected while reading preset data, please try again.");
        log.log(Prefix::tight, "Backup operation failed due to data error, try again.");
    } else {
        log.reporter().showInformation("Failed to create backup file. Check the USB connection.");
        log.log(Prefix::tight, "Backup operation failed, check USB connection.");
    }
    pedal.link.setStatus(1.0, "Backup error.");
    return Outcome::failure(status, "reading the presets");
}

// A folder that is missing or read-only, or a full disk: the user learns
// which file and why, not a word about the USB cable.
Outcome BackupFlow::reportFileNotWritten(const Outcome& notWritten)
{
    const std::string& reason = notWritten.context();
    log.reporter().showInformation("The backup file could not be written. " + reason);
    log.log(Prefix::tight, "Backup operation failed. File can not be written: " + reason);
    pedal.link.setStatus(1.0, "backup ERROR");
    return notWritten;
}

} // namespace calyra
