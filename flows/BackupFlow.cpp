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

BackupFlow::Result BackupFlow::run(const std::filesystem::path& presetFolder)
{
    log.stamp();
    return write(BackupNaming::datedPath(presetFolder, brokenDownTime(log.latestEventTime())), Location::folder);
}

BackupFlow::Result BackupFlow::runTo(const std::filesystem::path& backupFile)
{
    log.stamp();
    return write(backupFile, Location::file);
}

BackupFlow::Result BackupFlow::write(const std::filesystem::path& desiredPath, Location location)
{
    BackupWriter writer(desiredPath);
    if (!writer.folderReady())
        return reportFileNotWritten(desiredPath, writer.createError());

    SlotImage body {};
    const Status result = pedal.presets.readAllPresetsIntoSlots(body);
    if (result != Status::ok)
        return reportReadFailure(result);

    const BackupWriteResult written = writer.commit(BackupImage::fromBody(body));
    if (written.kind != BackupWriteResult::Kind::ok) {
        pedal.link.print("FAILED writing to backup file!\n");
        return reportFileNotWritten(written.path, written.reason);
    }
    return reportCompleted(written.path, location);
}

BackupFlow::Result BackupFlow::reportCompleted(const std::filesystem::path& path, Location location)
{
    // Name the folder the file really went to, whatever the platform; a file
    // the user named is named whole, even when given without a folder.
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    const std::string where = location == Location::folder ? (path.parent_path() / "").generic_string()
                                                           : (error ? path : whole).generic_string();
    log.reporter().showInformation("Backup complete. Backup file location: " + where);
    log.log(Prefix::tight, "> Backup file succesfully created.");
    pedal.link.setStatus(1.0, "Backup complete");
    return { Outcome::success(), path };
}

BackupFlow::Result BackupFlow::reportReadFailure(Status status)
{
    if (status == Status::dataError) {
        log.reporter().showInformation("Errors detected while reading preset data, please try again.");
        log.log(Prefix::tight, "Backup operation failed due to data error, try again.");
    } else {
        log.reporter().showInformation("Failed to create backup file. Check the USB connection.");
        log.log(Prefix::tight, "Backup operation failed, check USB connection.");
    }
    pedal.link.setStatus(1.0, "Backup error.");
    return { Outcome::failure(status, "reading the presets"), {} };
}

// A folder that is missing or read-only, or a full disk: the user learns
// which file and why, not a word about the USB cable.
BackupFlow::Result BackupFlow::reportFileNotWritten(const std::filesystem::path& path, const std::error_code& error)
{
    const std::string reason = path.string() + ": " + error.message();
    log.reporter().showInformation("The backup file could not be written. " + reason);
    log.log(Prefix::tight, "Backup operation failed. File can not be written: " + reason);
    pedal.link.setStatus(1.0, "backup ERROR");
    return { Outcome::failure(Status::fileWriteFailed, reason), path };
}

} // namespace calyra
