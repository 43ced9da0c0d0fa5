#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"
#include "result/Outcome.h"
#include "update/FirmwarePackageInfo.h"

#include <filesystem>
#include <vector>

namespace calyra {

// The device side of a firmware update: asking the running pedal for its
// bootloader, programming Block A (the microcontroller image) and Block B
// (the signal processor's bootloader and firmware) of an opened package,
// recording the new version and letting the pedal restart, or cancelling.
// Failures are reported to the user here; the outcome names the step that
// failed ("block A: erase") and the caller decides what follows.
class FirmwareUpdateFlow {
public:
    FirmwareUpdateFlow(Pedal& pedal, StatusLog& log);

    // Sends the bootloader request; a transport failure (reported) when it could not be sent.
    Outcome requestBootloader();
    // Programs the package at `package`, opened before into `info`. Block A is
    // skipped while `info.blockADone` says it was written and verified already.
    Outcome updateFirmware(const std::filesystem::path& package, FirmwarePackageInfo& info);
    // Lets the pedal leave its bootloader without an update.
    void cancelUpdate();
    // After the restart that ends an update, with the pedal found again. Back
    // in its application it runs the new firmware: "Firmware update
    // completed." closes the log. Still in its bootloader it did not start
    // it: the update has failed (wrongMode), told with how to finish it.
    Outcome confirmRestart(const DeviceInfo& pedalNow);

private:
    // How a failed step is told: the pedal's flash did not take the image
    // ("did not pass verification") or anything else ("unresolvable").
    enum class FailureKind { unresolvable, verification };

    // A step's outcome and, when it failed, how the failure is told.
    struct StepResult {
        Outcome outcome;
        FailureKind kind = FailureKind::unresolvable;
    };

    StepResult writeBlockA(const std::filesystem::path& package, const FirmwarePackageInfo& info);
    StepResult writeBlockB(const std::filesystem::path& package, const FirmwarePackageInfo& info);
    StepResult writeDspImage(const char* name, std::uint32_t address, std::uint8_t code,
        const std::vector<std::uint8_t>& image, std::uint64_t imageBytes);
    // Tells the user, lets the pedal know, and hands the failure on.
    Outcome reportUpdateFailure(const StepResult& failed);

    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
