/*
 * Loads the factory presets from a file and writes them all to the pedal, showing a box and a
 * status word on failure. The file is read before the first preset is written, so an unreadable
 * file leaves the pedal's presets alone. The restored message goes out only after the whole write
 * succeeded.
 */
#include "flows/FactoryResetFlow.h"

#include "device/PresetImageLayout.h"
#include "product/AppSettings.h"
#include "report/FlowReporter.h"
#include "update/LibraryFiles.h"

#include <algorithm>

namespace calyra {

FactoryResetFlow::FactoryResetFlow(Pedal& attachedPedal, StatusLog& statusLog)
    : pedal(attachedPedal)
    , log(statusLog)
{
}

Outcome FactoryResetFlow::run(const std::filesystem::path& binFolder)
{
    const Expected<std::vector<std::uint8_t>> factoryPresets = LibraryFiles::readFactoryPresets(binFolder);
    if (!factoryPresets.succeeded()) {
        log.reporter().showMessage(messageBoxTitle,
            "A problem is encountered while trying to access the factory settings file. The file might be corrupted "
            "or is missing. Re-installing this software might solve the problem. Direct support email: "
                + AppSettings::supportEmail() + " >");
        log.stamp();
        pedal.link.setStatus(1.0, "File error.");
        return Outcome::failure(Status::badFile, "reading the factory preset file");
    }
    SlotImage slots {};
    // Takes exactly slots.size() elements, so this relies on readFactoryPresets giving at least
    // that many whenever it succeeds.
    std::copy_n(factoryPresets->begin(), slots.size(), slots.begin());
    log.stamp();
    pedal.link.setStatus(0.0, "- Performing reset -");

    const Status result = pedal.presets.writeAllPresets(slots);
    if (result == Status::ok) {
        pedal.link.sendMessage(protocol::MSG_PRESETS_RESTORED);
        pedal.link.setStatus(1.0, "Reset completed.");
        return Outcome::success();
    }
    // Only transportFailure points the user to the cable; any other failed status is told as a
    // data error.
    log.reporter().showMessage(messageBoxTitle,
        result == Status::transportFailure ? "Factory reset failed. Check USB connection and please try again."
                                           : "Factory reset failed. Data errors detected, please try again.");
    log.stamp();
    pedal.link.setStatus(1.0, "Write error.");
    return Outcome::failure(result, "writing the factory presets");
}

} // namespace calyra
