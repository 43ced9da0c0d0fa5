#include "flows/BackupFlow.h"

#include "presets/BackupImage.h"
#include "presets/BackupNaming.h"
#include "presets/BackupWriter.h"

namespace calyra {

namespace {

using Prefix = StatusLog::Prefix;

std::tm asTm(const LocalTime& time)
{
    std::tm broken {};
    broken.tm_year = time.year - 1900;
    broken.tm_mon = time.month - 1;
    broken.tm_mday = time.day;
    broken.tm_hour = time.hour;
    broken.tm_min = time.minute;
    broken.tm_sec = time.second;
    return broken;
}

} // namespace

BackupFlow::BackupFlow(Pedal& pedal, StatusLog& log)
    : pedal(pedal)
    , log(log)
{
}

BackupFlow::Result BackupFlow::run(const std::filesystem::path& presetFolder)
{
    log.stamp();
    return write(BackupNaming::datedPath(presetFolder, asTm(log.latestEventTime())));
}

BackupFlow::Result BackupFlow::runTo(const std::filesystem::path& backupFile)
{
    log.stamp();
    return write(backupFile);
}

BackupFlow::Result BackupFlow::write(const std::filesystem::path& desiredPath)
{
    BackupWriter writer(desiredPath);
    if (!writer.isOpen())
        return report(Outcome::cannotCreate, {});

    SlotImage body {};
    const int result = pedal.presets.readAllPresetsIntoSlots(body);
    if (result != linkSuccess)
        return report(result == linkDataError ? Outcome::dataError : Outcome::linkFailed, {});

    const BackupWriteResult written = writer.commit(BackupImage::fromBody(body));
    if (written.kind != BackupWriteResult::Kind::ok) {
        pedal.link.print("FAILED writing to backup file!\n");
        return report(Outcome::linkFailed, {});
    }
    return report(Outcome::completed, written.path);
}

BackupFlow::Result BackupFlow::report(Outcome outcome, const std::filesystem::path& path)
{
    FlowReporter& user = log.reporter();
    switch (outcome) {
    case Outcome::cannotCreate:
        user.showInformation("Failed to create backup file. Your computer may be out of memory. Try rebooting.");
        log.log(Prefix::tight, "Backup operation failed. File can not be created.");
        pedal.link.setStatus(1.0, "backup ERROR");
        break;
    case Outcome::linkFailed:
        user.showInformation("Failed to create backup file. Check the USB connection.");
        log.log(Prefix::tight, "Backup operation failed, check USB connection.");
        pedal.link.setStatus(1.0, "Backup error.");
        break;
    case Outcome::dataError:
        user.showInformation("Errors detected while reading preset data, please try again.");
        log.log(Prefix::tight, "Backup operation failed due to data error, try again.");
        pedal.link.setStatus(1.0, "Backup error.");
        break;
    case Outcome::completed:
        // Name the folder the file really went to, whatever the platform.
        user.showInformation("Backup complete. Backup file location: " + (path.parent_path() / "").generic_string());
        log.log(Prefix::tight, "> Backup file succesfully created.");
        pedal.link.setStatus(1.0, "Backup complete");
        break;
    }
    return { outcome, path };
}

} // namespace calyra
