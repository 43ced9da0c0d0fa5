#include "flows/FirmwareUpdateFlow.h"

#include "report/FlowReporter.h"
#include "product/AppSettings.h"
#include "update/PackageBlockReader.h"
#include "update/UpdatePlan.h"

namespace calyra {

namespace {
using Prefix = StatusLog::Prefix;
constexpr bool unresolvable = false;
constexpr bool verification = true;
} // namespace

FirmwareUpdateFlow::FirmwareUpdateFlow(Pedal& pedal, StatusLog& log)
    : pedal(pedal)
    , log(log)
{
}

bool FirmwareUpdateFlow::requestBootloader()
{
    if (pedal.link.sendMessage(protocol::MSG_ENTER_BOOTLOADER) == Status::ok)
        return true;
    log.reporter().showMessage(messageBoxTitle,
        "A problem occured while attempting to communicate with the pedal. Check USB connection and try again.");
    log.stamp();
    pedal.link.setStatus(1.0, "USB comm error.");
    return false;
}

bool FirmwareUpdateFlow::updateFirmware(const std::filesystem::path& package, FirmwarePackageInfo& info)
{
    const UpdatePlan plan(info);
    if (plan.writesBlockA()) {
        pedal.link.setStatus(0.0, "- Updating firmware (Block A) -");
        info.blockADone = writeBlockA(package, info);
        if (!info.blockADone)
            return false;
    }
    if (plan.writesBlockB()) {
        pedal.link.setStatus(0.0, "- Updating firmware (Block B) -");
        if (!writeBlockB(package, info))
            return false;
    }
    if (!recordVersion(info))
        return false;
    pedal.link.sendBootloaderMessage();
    pedal.link.setStatus(1.0, "Firmware update complete. Rebooting...");
    return true;
}

void FirmwareUpdateFlow::cancelUpdate()
{
    pedal.link.sendBootloaderMessage();
    pedal.link.setStatus(1.0, "Firmware update canceled.");
}

void FirmwareUpdateFlow::logCompleted()
{
    log.log(Prefix::spaced, "Firmware update completed.");
}

bool FirmwareUpdateFlow::writeBlockA(const std::filesystem::path& package, const FirmwarePackageInfo& info)
{
    const UpdatePlan plan(info);
    const auto pages = static_cast<int>(plan.mcuPages());
    if (!pedal.link.isOpen())
        return reportUpdateFailure(unresolvable);
    const PackageBlockResult block = PackageBlockReader::readMcuImage(package, info);
    if (block.kind != PackageBlockResult::Kind::ok)
        return reportUpdateFailure(unresolvable);
    if (pedal.flash.eraseMcuApplication(static_cast<int>(plan.mcuEraseUnits())) != Status::ok)
        return reportUpdateFailure(unresolvable);
    if (pedal.flash.writeMcuApplication(block.bytes.data(), block.bytes.size(), pages) != Status::ok)
        return reportUpdateFailure(unresolvable);
    pedal.link.setStatus(0.0, "- Verifying firmware -");
    if (pedal.flash.verifyMcuApplication(block.bytes.data(), block.bytes.size(), pages) != Status::ok)
        return reportUpdateFailure(verification);
    return true;
}

bool FirmwareUpdateFlow::writeBlockB(const std::filesystem::path& package, const FirmwarePackageInfo& info)
{
    const UpdatePlan plan(info);
    if (plan.writesDspBootloader()) {
        const PackageBlockResult image = PackageBlockReader::readDspBootloaderImage(package, info);
        if (image.kind != PackageBlockResult::Kind::ok)
            return reportUpdateFailure(unresolvable);
        if (!writeDspImage("DspBootloader", UpdatePlan::dspBootloaderEraseAddress, protocol::CMD_WRITE_DSP_BOOTLOADER,
                image.bytes, plan.dspBootloaderImageBytes()))
            return false;
    }
    if (plan.writesDspFirmware()) {
        const PackageBlockResult image = PackageBlockReader::readDspFirmwareImage(package, info);
        if (image.kind != PackageBlockResult::Kind::ok)
            return reportUpdateFailure(unresolvable);
        if (!writeDspImage("DspFirmware", UpdatePlan::dspFirmwareEraseAddress, protocol::CMD_WRITE_DSP_FIRMWARE,
                image.bytes, plan.dspFirmwareImageBytes()))
            return false;
    }
    return true;
}

bool FirmwareUpdateFlow::writeDspImage(const char* name, std::uint32_t address, std::uint8_t code,
    const std::vector<std::uint8_t>& image, std::uint64_t imageBytes)
{
    const auto blocks = static_cast<int>(UpdatePlan::dspEraseBlocks(imageBytes));
    const auto pages = static_cast<int>(UpdatePlan::dspPages(imageBytes));
    pedal.link.printFormatted("%s: num4kBlocks = %d\n", name, blocks);
    pedal.link.printFormatted("%s: numPages = %d\n", name, pages);
    if (pedal.flash.eraseDspFlash(address, blocks) != Status::ok)
        return reportUpdateFailure(unresolvable);
    if (pedal.flash.writeDspFlash(image.data(), image.size(), pages, code) != Status::ok)
        return reportUpdateFailure(verification);
    return true;
}

bool FirmwareUpdateFlow::recordVersion(const FirmwarePackageInfo& info)
{
    if (pedal.info.setFirmwareVersion(info.versionByte1, info.versionByte2) != Status::ok)
        return reportUpdateFailure(unresolvable);
    return true;
}

bool FirmwareUpdateFlow::reportUpdateFailure(bool verificationFailed)
{
    pedal.link.sendMessage(protocol::MSG_UPDATE_FAILED);
    log.reporter().showInformation(
        (verificationFailed ? "Firmware update did not pass verification. Try running the update process again. If "
                              "problem persisted contact us at "
                            : "An unresolvable problem has occured during the update. Try running the update process "
                              "again. If problem persisted contact us at ")
        + AppSettings::supportEmail());
    log.log(Prefix::tight, "> Update failed. Please try again.");
    pedal.link.setStatus(1.0, "Update error.");
    return false;
}

} // namespace calyra
