#include "flows/PresetEditFlow.h"

#include "flows/SaveFailureReport.h"

namespace calyra {

namespace {
using Prefix = StatusLog::Prefix;
} // namespace

PresetEditFlow::PresetEditFlow(Pedal& pedal, StatusLog& log, std::string supportEmail)
    : pedal(pedal)
    , log(log)
    , supportEmail(std::move(supportEmail))
{
}

bool PresetEditFlow::readSelectedPreset(int preset, OnePresetImage& image)
{
    log.stamp();
    const bool read = pedal.presets.readOnePreset(preset, image) == linkSuccess;
    if (read) {
        log.logNow(Prefix::tight, "Read operation from Preset " + std::to_string(preset + 1) + " OK.");
        log.log(Prefix::tight, "> Param setting as was saved in your pedal is now displayed.");
        pedal.link.setStatus(1.0, "Read complete.");
    } else {
        reportReadFailure();
    }
    pedal.link.setStatus(0.0, "Ready..");
    return read;
}

void PresetEditFlow::reportReadFailure()
{
    log.reporter().showInformation(readWriteFailureMessage());
    log.logNow(Prefix::tight, "Read operation failed.");
    log.log(Prefix::tight, "> No changes has been made. Please try again.");
    pedal.link.setStatus(1.0, "Read error.");
}

bool PresetEditFlow::readSaveSwapDestination(int destination, OnePresetImage& image)
{
    if (pedal.presets.readOnePreset(destination, image) == linkSuccess)
        return true;
    log.stamp();
    reportReadFailure();
    pedal.link.setStatus(0.0, "Ready..");
    return false;
}

int PresetEditFlow::writeCurrentPreset(int preset, const PresetRecord& record, const TitleBytes& title)
{
    log.stamp();
    const int result = pedal.presets.writeOnePreset(preset, record.data(), title.data());
    if (result == linkSuccess) {
        log.logNow(Prefix::spaced, "Write operation successful.");
        log.log(Prefix::spaced, "> Param setting as displayed has been saved to pedal.");
        pedal.link.setStatus(1.0, "Write completed.");
    } else if (result == linkSaveFailed) {
        reportSaveFailure(pedal, log, "Write error.");
    } else if (result < 0) {
        log.reporter().showInformation("Write operation failed - please try again.\n\n> Check USB connection and try again.");
        log.logNow(Prefix::spaced, " Write operation failed, check the USB connection and try again.");
        pedal.link.setStatus(1.0, "Write error.");
    } else {
        log.reporter().showInformation("Data errors detected while writing preset data, please try again.");
        log.logNow(Prefix::spaced, " Write operation failed due to data error, try again.");
        pedal.link.setStatus(1.0, "Write error.");
    }
    return result;
}

void PresetEditFlow::acknowledgeParameterChange(bool presetListEnabled)
{
    if (presetListEnabled)
        log.logNow(Prefix::spaced, "Parameter change OK.");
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
