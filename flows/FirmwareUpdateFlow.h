#pragma once

#include "update/FirmwarePackageInfo.h"
#include "device/Pedal.h"
#include "report/StatusLog.h"

#include <filesystem>
#include <vector>

namespace calyra {

// The device side of a firmware update: asking the running pedal for its
// bootloader, programming Block A (the microcontroller image) and Block B
// (the signal processor's bootloader and firmware) of an opened package,
// recording the new version and letting the pedal restart, or cancelling.
// Failures are reported to the user here; the caller decides what follows.
class FirmwareUpdateFlow {
public:
    FirmwareUpdateFlow(Pedal& pedal, StatusLog& log);

    // Sends the bootloader request; false (reported) when it could not be sent.
    bool requestBootloader();
    // Programs the package at `package`, opened before into `info`. Block A is
    // skipped while `info.blockADone` says it was written and verified already.
    bool updateFirmware(const std::filesystem::path& package, FirmwarePackageInfo& info);
    // Lets the pedal leave its bootloader without an update.
    void cancelUpdate();
    // The line that closes a completed update.
    void logCompleted();

private:
    bool writeBlockA(const std::filesystem::path& package, const FirmwarePackageInfo& info);
    bool writeBlockB(const std::filesystem::path& package, const FirmwarePackageInfo& info);
    bool writeDspImage(const char* name, std::uint32_t address, std::uint8_t code, const std::vector<std::uint8_t>& image,
        std::uint64_t imageBytes);
    bool recordVersion(const FirmwarePackageInfo& info);
    bool reportUpdateFailure(bool verification);

    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
