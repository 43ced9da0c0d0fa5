/*
 * Carries out an update in a fixed order: block A, block B, the version record, then the message
 * that ends the session. An UpdatePlan built from the package information decides which blocks and
 * images are written. The write methods only hand failures back as a StepResult; updateFirmware
 * passes them to reportUpdateFailure, so each is reported once. Nothing here calls
 * requestBootloader, cancelUpdate or confirmRestart: their order around updateFirmware is the
 * caller's to keep.
 */
#include "flows/FirmwareUpdateFlow.h"

#include "product/AppSettings.h"
#include "report/FlowReporter.h"
#include "update/PackageBlockReader.h"
#include "update/UpdatePlan.h"

#include <string>

namespace calyra {

namespace {

using Prefix = StatusLog::Prefix;

// A step of the update as the outcome names it: ok, or its status with the step's words.
Outcome stepOutcome(Status status, const char* step)
{
    return status == Status::ok ? Outcome::success() : Outcome::failure(status, step);
}

// The package read again for a block: a file that no longer holds what it
// held when it was opened is a bad file, never a fault of the pedal.
Outcome packageRead(const Expected<std::vector<std::uint8_t>>& block)
{
    return block.outcome().within("reading the package");
}

} // namespace

FirmwareUpdateFlow::FirmwareUpdateFlow(Pedal& attachedPedal, StatusLog& statusLog)
    : pedal(attachedPedal)
    , log(statusLog)
{
}

Outcome FirmwareUpdateFlow::requestBootloader()
{
    const Status sent = pedal.link.sendMessage(protocol::MSG_ENTER_BOOTLOADER);
    // Success says that the message was sent; whether the pedal has changed mode is not checked
    // here.
    if (sent == Status::ok)
        return Outcome::success();
    log.reporter().showMessage(messageBoxTitle,
        "A problem occured while attempting to communicate with the pedal. Check USB connection and try again.");
    log.stamp();
    pedal.link.setStatus(1.0, "USB comm error.");
    return Outcome::failure(sent, "bootloader request");
}

Outcome FirmwareUpdateFlow::updateFirmware(const std::filesystem::path& package, FirmwarePackageInfo& info)
{
    const UpdatePlan plan(info);
    if (plan.writesBlockA()) {
        pedal.link.setStatus(0.0, "- Updating firmware (Block A) -");
        StepResult blockA = writeBlockA(package, info);
        // Set on success and failure alike, before any report, so the caller's info still tells
        // that block A went through when block B fails later.
        info.blockADone = blockA.outcome.succeeded();
        // Each level adds its own words to the failure with within, so the report can name the
        // block, the image and the step, such as an erase of the DSP firmware in block B.
        if (!blockA.outcome.succeeded())
            return reportUpdateFailure({ blockA.outcome.within("block A"), blockA.kind });
    }
    if (plan.writesBlockB()) {
        if (const StepResult blockB = writeBlockB(package, info); !blockB.outcome.succeeded())
            return reportUpdateFailure({ blockB.outcome.within("block B"), blockB.kind });
    }
    // Recorded only after every planned block was written: an update that stops earlier returns
    // before this and does not record the new version.
    const Outcome recorded
        = stepOutcome(pedal.info.setFirmwareVersion(info.versionByte1, info.versionByte2), "recording the version");
    if (!recorded.succeeded())
        return reportUpdateFailure({ recorded, FailureKind::unresolvable });
    // Reached only when all steps succeeded. A failed step leaves through reportUpdateFailure,
    // which sends MSG_UPDATE_FAILED instead.
    pedal.link.sendBootloaderMessage();
    pedal.link.setStatus(1.0, "Firmware update complete. Rebooting...");
    return Outcome::success();
}

void FirmwareUpdateFlow::cancelUpdate()
{
    // The same message that closes a finished update, but here nothing is erased or written and no
    // version is recorded.
    pedal.link.sendBootloaderMessage();
    pedal.link.setStatus(1.0, "Firmware update canceled.");
}

Outcome FirmwareUpdateFlow::confirmRestart(const DeviceInfo& pedalNow)
{
    // pedalNow must be queried after the restart: information taken during the update would still
    // show the bootloader and be reported as a failure.
    if (!pedalNow.runsBootloader()) {
        log.logNow(Prefix::spaced, "Firmware update completed.");
        return Outcome::success();
    }
    log.reporter().showMessage(messageBoxTitle,
        "Firmware update failed: the pedal restarted in its bootloader, not in its new firmware. Run the update "
        "again with the same package to finish it; the pedal waits in its bootloader until then.");
    log.logNow(
        Prefix::tight, "> Update failed: the pedal is still in its bootloader. Run the update again to finish it.");
    pedal.link.setStatus(1.0, "Update error.");
    return Outcome::failure(Status::wrongMode, "the pedal is still in its bootloader after its restart");
}

FirmwareUpdateFlow::StepResult FirmwareUpdateFlow::writeBlockA(
    const std::filesystem::path& package, const FirmwarePackageInfo& info)
{
    const UpdatePlan plan(info);
    const auto pages = static_cast<int>(plan.mcuPages());
    if (!pedal.link.isOpen())
        return { Outcome::failure(Status::transportFailure, "the pedal is not connected") };
    // The whole image is in memory before the erase, so a package that cannot be read leaves the
    // application in the flash untouched.
    const Expected<std::vector<std::uint8_t>> block = PackageBlockReader::readMcuImage(package, info);
    if (const Outcome read = packageRead(block); !read.succeeded())
        return { read };
    const Outcome erased
        = stepOutcome(pedal.flash.eraseMcuApplication(static_cast<int>(plan.mcuEraseUnits())), "erase");
    if (!erased.succeeded())
        return { erased };
    const Outcome written = stepOutcome(pedal.flash.writeMcuApplication(block->data(), block->size(), pages), "write");
    if (!written.succeeded())
        return { written };
    pedal.link.setStatus(0.0, "- Verifying firmware -");
    // Verifies against the same buffer and page count that were written, so both steps cover the
    // same data. The verification kind goes back even on success, where updateFirmware does not
    // look at it.
    const Outcome verified
        = stepOutcome(pedal.flash.verifyMcuApplication(block->data(), block->size(), pages), "verify");
    return { verified, FailureKind::verification };
}

FirmwareUpdateFlow::StepResult FirmwareUpdateFlow::writeBlockB(
    const std::filesystem::path& package, const FirmwarePackageInfo& info)
{
    const UpdatePlan plan(info);
    // The DSP bootloader goes before the DSP firmware, and a failure returns at once, so the
    // firmware image is not erased or written after a failed bootloader image. When the plan asks
    // for neither, the block succeeds without touching the flash.
    if (plan.writesDspBootloader()) {
        const Expected<std::vector<std::uint8_t>> image = PackageBlockReader::readDspBootloaderImage(package, info);
        if (const Outcome read = packageRead(image); !read.succeeded())
            return { read.within("DSP bootloader") };
        // Each image of Block B is a phase of its own: its bar runs from 0
        // to 100, and the next one's is told apart by its words.
        pedal.link.setStatus(0.0, "- Updating firmware (Block B: DSP bootloader) -");
        StepResult written = writeDspImage("DspBootloader", UpdatePlan::dspBootloaderEraseAddress,
            protocol::CMD_WRITE_DSP_BOOTLOADER, image.value(), plan.dspBootloaderImageBytes());
        // The kind is passed on with the outcome, because it chooses the wording that the user
        // finally sees.
        if (!written.outcome.succeeded())
            return { written.outcome.within("DSP bootloader"), written.kind };
    }
    if (plan.writesDspFirmware()) {
        const Expected<std::vector<std::uint8_t>> image = PackageBlockReader::readDspFirmwareImage(package, info);
        if (const Outcome read = packageRead(image); !read.succeeded())
            return { read.within("DSP firmware") };
        pedal.link.setStatus(0.0, "- Updating firmware (Block B: DSP firmware) -");
        StepResult written = writeDspImage("DspFirmware", UpdatePlan::dspFirmwareEraseAddress,
            protocol::CMD_WRITE_DSP_FIRMWARE, image.value(), plan.dspFirmwareImageBytes());
        if (!written.outcome.succeeded())
            return { written.outcome.within("DSP firmware"), written.kind };
    }
    return { Outcome::success() };
}

FirmwareUpdateFlow::StepResult FirmwareUpdateFlow::writeDspImage(const char* name, std::uint32_t address,
    std::uint8_t code, const std::vector<std::uint8_t>& image, std::uint64_t imageBytes)
{
    // Both counts come from imageBytes, the size the plan gives, while image.size() goes to the
    // write separately as the length of the buffer.
    const auto blocks = static_cast<int>(UpdatePlan::dspEraseBlocks(imageBytes));
    const auto pages = static_cast<int>(UpdatePlan::dspPages(imageBytes));
    pedal.link.printFormatted("%s: num4kBlocks = %d\n", name, blocks);
    pedal.link.printFormatted("%s: numPages = %d\n", name, pages);
    // Flash has to be erased before it can be programmed, so a failed erase stops here and no page
    // is sent.
    if (const Outcome erased = stepOutcome(pedal.flash.eraseDspFlash(address, blocks), "erase"); !erased.succeeded())
        return { erased };
    // The signal processor's flash is judged by the echo of each packet: a
    // failed write did not take the image.
    return { stepOutcome(pedal.flash.writeDspFlash(image.data(), image.size(), pages, code), "write"),
        FailureKind::verification };
}

Outcome FirmwareUpdateFlow::reportUpdateFailure(const StepResult& failed)
{
    // The pedal is told before the user, and whatever this send gives, the caller gets the failure
    // of the step itself.
    pedal.link.sendMessage(protocol::MSG_UPDATE_FAILED);
    // The kind picks the first sentence, and the step and its status follow in both cases. A
    // failure while recording the version is unresolvable, so it gets the second wording, with
    // "recording the version" named as the step.
    log.reporter().showInformation(
        (failed.kind == FailureKind::verification
                ? "Firmware update did not pass verification. Try running the update process again. If "
                  "problem persisted contact us at "
                : "An unresolvable problem has occured during the update. Try running the update process "
                  "again. If problem persisted contact us at ")
        + AppSettings::supportEmail() + "\n\nThe step that failed: " + failed.outcome.context() + " ("
        + describe(failed.outcome.statusNow()) + ").");
    log.log(Prefix::tight, "> Update failed. Please try again.");
    log.log(Prefix::tight, "> The step that failed: " + failed.outcome.context() + ".");
    pedal.link.setStatus(1.0, "Update error.");
    return failed.outcome;
}

} // namespace calyra
