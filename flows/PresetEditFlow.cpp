/*
 * Reads or writes one preset through the pedal and tells the user how it went. Each operation
 * stamps the log, makes one call on pedal.presets, and turns the Status into log lines, a status
 * bar text and, on failure, a box. The outcome handed back carries the step and the preset's
 * number as the user sees it, while presets are counted from 0 in the calls.
 */
#include "flows/PresetEditFlow.h"

#include "flows/SaveFailureReport.h"

namespace calyra {

namespace {

using Prefix = StatusLog::Prefix;

// Preset 0 with "reading" gives "reading preset 1".
std::string presetWords(const char* doing, int preset)
{
    return std::string(doing) + " preset " + std::to_string(preset + 1);
}

} // namespace

PresetEditFlow::PresetEditFlow(Pedal& attachedPedal, StatusLog& statusLog, std::string supportAddress)
    : pedal(attachedPedal)
    , log(statusLog)
    , supportEmail(std::move(supportAddress))
{
}

Outcome PresetEditFlow::readSelectedPreset(int preset, OnePresetImage& image)
{
    log.stamp();
    const Status status = pedal.presets.readOnePreset(preset, image);
    Outcome read = Outcome::success();
    if (status == Status::ok) {
        log.logNow(Prefix::tight, "Read operation from Preset " + std::to_string(preset + 1) + " OK.");
        log.log(Prefix::tight, "> Param setting as was saved in your pedal is now displayed.");
        pedal.link.setStatus(1.0, "Read complete.");
    } else {
        read = reportReadFailure(preset, status);
    }
    // Comes after the texts of both branches, so "Ready.." is what remains in the status bar, even
    // after a failed read.
    pedal.link.setStatus(0.0, "Ready..");
    return read;
}

// Also open to callers that did the read themselves: it needs only the index and the status, and
// touches neither the log's stamp nor the closing "Ready..".
Outcome PresetEditFlow::reportReadFailure(int preset, Status status)
{
    log.reporter().showInformation(readWriteFailureMessage());
    log.logNow(Prefix::tight, "Read operation failed.");
    log.log(Prefix::tight, "> No changes has been made. Please try again.");
    pedal.link.setStatus(1.0, "Read error.");
    return Outcome::failure(status, presetWords("reading", preset));
}

Outcome PresetEditFlow::writeCurrentPreset(int preset, const PresetRecord& record, const TitleBytes& title)
{
    log.stamp();
    const Status result = pedal.presets.writeOnePreset(preset, record.data(), title.data());
    if (result == Status::ok) {
        log.logNow(Prefix::spaced, "Write operation successful.");
        log.log(Prefix::spaced, "> Param setting as displayed has been saved to pedal.");
        pedal.link.setStatus(1.0, "Write completed.");
        return Outcome::success();
    }
    // A backup file that could not be saved is no USB trouble, so it is kept apart from the cases
    // below. The outcome is the link's own record of the failed save, with the preset's step
    // added, rather than one made from the bare Status.
    if (result == Status::fileWriteFailed) {
        reportSaveFailure(pedal, log, "Write error.");
        return pedal.link.lastSaveFailure().within(presetWords("writing", preset));
    }
    // A data error means the link answered but the data did not get through intact, so the advice
    // is just to try again. Any other status sends the user to the USB connection.
    if (result == Status::dataError) {
        log.reporter().showInformation("Data errors detected while writing preset data, please try again.");
        log.logNow(Prefix::spaced, " Write operation failed due to data error, try again.");
    } else {
        log.reporter().showInformation(
            "Write operation failed - please try again.\n\n> Check USB connection and try again.");
        log.logNow(Prefix::spaced, " Write operation failed, check the USB connection and try again.");
    }
    pedal.link.setStatus(1.0, "Write error.");
    return Outcome::failure(result, presetWords("writing", preset));
}

std::string PresetEditFlow::readWriteFailureMessage() const
{
    return "Read / Write operation failed - please try again.\n\n"
           "> If problem persisted try one or more of the following :\n\n"
           "    * Recycle power to the pedal (unplug the power cable, re-plug, click 'Connect').\n\n"
           "    * Recycle the USB port (unplug the USB cable, re-plug, click 'Connect').\n\n"
           "    * Plug to other available USB port, then click 'Connect'.\n\n"
           "> < Direct support email : "
        + supportEmail + " >";
}

} // namespace calyra
