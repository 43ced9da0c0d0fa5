/*
 * Opens a firmware package and turns the kind of file fault, if there was one, into a message box,
 * a status bar text and log lines. FirmwarePackage does the checking; this code only chooses the
 * words, which depend in part on whether the package was browsed for or downloaded. The result
 * goes back to the caller unchanged.
 */
#include "flows/PackageOpenFlow.h"

#include "product/AppSettings.h"
#include "report/FlowReporter.h"

namespace calyra {

namespace {
using Prefix = StatusLog::Prefix;
} // namespace

PackageOpenFlow::PackageOpenFlow(Pedal& attachedPedal, StatusLog& statusLog)
    : pedal(attachedPedal)
    , log(statusLog)
{
}

Expected<PackageHeader> PackageOpenFlow::open(const std::filesystem::path& package, FirmwareSource source)
{
    log.stamp();
    const bool downloaded = source == downloadedPackage;
    Expected<PackageHeader> result = FirmwarePackage::open(package);
    // The fault selects the report: a system error is told with its error code, while cutShort and
    // overLimit share reportRefusal(), because their context already says in words what is wrong.
    switch (result.outcome().fileFault()) {
    case FileFault::systemError:
        log.reporter().showMessage(messageBoxTitle,
            "A problem is encountered while trying to open the firmware file. The file maybe corrupted or is being "
            "used by another program.");
        pedal.link.setStatus(1.0, "File error.");
        log.log(Prefix::spaced,
            (downloaded ? "> Failed to open firmware package file - error code : "
                        : "> Failed to open firmware package file - error code: ")
                + std::to_string(result.outcome().systemReason().value()) + ".");
        break;
    case FileFault::cutShort:
    case FileFault::overLimit:
        reportRefusal(result.outcome().context(), downloaded);
        break;
    // Told in the box alone: neither the log nor the status bar changes.
    case FileFault::wrongKind:
        log.reporter().showMessage(messageBoxTitle,
            "ERROR:  Wrong file has been loaded. The filename should look like this: Velmora_firmware_vx.x.x.fdt. If "
            "you are sure that you got the correct file but keep getting this error message, contact us at "
                + AppSettings::supportEmail() + ".");
        break;
    case FileFault::none:
        log.log(downloaded ? Prefix::spaced : Prefix::tight, "Firmware package file ready.");
        pedal.link.setStatus(0.0, "- Ready -");
        break;
    }
    return result;
}

void PackageOpenFlow::reportRefusal(const std::string& problem, bool downloaded)
{
    // `problem` is put into the box and the log as it stands, so it has to read as a sentence for
    // the user.
    log.reporter().showMessage(messageBoxTitle, "ERROR:  This firmware package is refused. " + problem);
    pedal.link.setStatus(1.0, "File error.");
    log.log(downloaded ? Prefix::spaced : Prefix::tight, "> Firmware package refused: " + problem);
}

} // namespace calyra
