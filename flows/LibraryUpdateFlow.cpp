/*
 * Runs a library update as three phases on the pedal's external flash. Each phase gets its image
 * ready first, then erases its area and writes it, with the addresses and counts taken from
 * LibraryPlan, so a file that cannot be read leaves its area unerased. run() has both library
 * files checked, goes through the phases in turn and hands back the first failure among them.
 * Flash results pass through stepOutcome(), which names the step, and run() adds the phase around
 * that name.
 */
#include "flows/LibraryUpdateFlow.h"

#include "product/AppSettings.h"
#include "update/DisplayBitmaps.h"
#include "update/FactoryImage.h"
#include "update/LibraryFiles.h"
#include "update/LibraryPlan.h"

#include <string>

namespace calyra {

namespace {

// Given to eraseExternalFlash together with the area's unit count. The phases that print their
// count as 4k blocks pass smallUnits, the one that prints 64k blocks passes largeUnits. Unit and
// count belong together: an area planned in other units needs both changed.
constexpr std::uint8_t smallUnits = 0;
constexpr std::uint8_t largeUnits = 2;

// The %d prints need an int, so the plan's count is converted here once for printing and for the
// flash calls.
int pageCount(const LibraryPlan::Area& area)
{
    return static_cast<int>(area.pages());
}

int unitCount(const LibraryPlan::Area& area)
{
    return static_cast<int>(area.eraseUnits());
}

// On success the step name is dropped. A failure keeps both the Status and the step, and the step
// stays the innermost part of the context once run() has wrapped it.
Outcome stepOutcome(Status status, const char* step)
{
    return status == Status::ok ? Outcome::success() : Outcome::failure(status, step);
}

} // namespace

// Only references are kept, so the pedal and the log must outlive this flow.
LibraryUpdateFlow::LibraryUpdateFlow(Pedal& attachedPedal, StatusLog& statusLog)
    : pedal(attachedPedal)
    , log(statusLog)
{
}

Outcome LibraryUpdateFlow::run(const std::filesystem::path& binFolder)
{
    // Both files are looked at before the pedal's flash is touched at all.
    if (const Outcome files = LibraryFiles::checkBoth(binFolder); !files.succeeded()) {
        // No phase has begun here, so the outcome goes back just as checkBoth() gave it, with no
        // phase name around it.
        reportMissingLibraryFile();
        return files;
    }
    // Braced initialisers are evaluated from left to right, so the phases run in this order, and
    // all three have ended before the loop below looks at a result. Calling them inside that loop
    // instead would stop the update at the first failure.
    const Outcome phases[] = {
        writeBitmaps().within("phase 1"),
        writePrototypes(binFolder).within("phase 2"),
        writeFactoryData(binFolder).within("phase 3"),
    };
    // With phase 1 good, phase 2 failing at its erase and phase 3 failing at its write, the caller
    // gets phase 2's erase. Phase 3's failure is then known only from what that phase told the
    // user itself.
    for (const Outcome& phase : phases)
        if (!phase.succeeded())
            return phase.within("library update");
    return Outcome::success();
}

Outcome LibraryUpdateFlow::writeBitmaps()
{
    const std::vector<std::uint8_t> image = LibraryPlan::padToPages(DisplayBitmaps::buildImage());
    // The size printed is that of the bitmap source, not of the padded image that is sent below.
    pedal.link.printFormatted(
        "\nBitmapData (raw) dataSize: = %d bytes.\n", static_cast<int>(DisplayBitmaps::sourceSizeBytes));
    pedal.link.setStatus(0.0, "- Updating (Phase 1) -");
    const LibraryPlan::Area area = LibraryPlan::bitmaps();
    // One outcome serves both steps: it holds the erase's result first and is replaced by the
    // write's only when the erase succeeded. Whichever step fails, the single report at the end of
    // the method covers it.
    Outcome written
        = stepOutcome(pedal.flash.eraseExternalFlash(area.eraseStartAddress, unitCount(area), largeUnits), "erase");
    if (written.succeeded()) {
        pedal.link.printFormatted("BitmapData: num64kBlocks = %d\n", unitCount(area));
        pedal.link.printFormatted("BitmapData: numPages = %d\n", pageCount(area));
        written = stepOutcome(pedal.flash.writeExternalFlash(
                                  image.data(), image.size(), pageCount(area), protocol::CMD_WRITE_BITMAP_DATA),
            "write");
    }
    if (written.succeeded())
        return written;
    // The display bitmaps were not written: said as the later phases say it.
    log.reporter().showInformation("Update (Phase 1) has failed due to errors!. Suggestion: run it again.");
    log.logNow(StatusLog::Prefix::tight, "Library update (Phase 1) failed.");
    pedal.link.setStatus(1.0, "Update error.");
    return written;
}

// Reads the prototype file anew, since checkBoth() handed run() only an outcome and no data. The
// file can therefore still fail here, after phase 1 has already changed the flash.
Outcome LibraryUpdateFlow::writePrototypes(const std::filesystem::path& binFolder)
{
    pedal.link.setStatus(0.0, "- Updating (Phase 2) -");
    const Expected<std::vector<std::uint8_t>> prototypes = LibraryFiles::readPrototypes(binFolder);
    if (!prototypes.succeeded())
        return missingLibraryFile(LibraryFiles::protosetPath(binFolder));
    const LibraryPlan::Area area = LibraryPlan::prototypes();
    const Outcome erased
        = stepOutcome(pedal.flash.eraseExternalFlash(area.eraseStartAddress, unitCount(area), smallUnits), "erase");
    // Flash can be programmed reliably only after an erase, so a failed erase ends the phase
    // before anything is written.
    if (!erased.succeeded()) {
        log.reporter().showInformation("Update (phase 3) has failed!. Suggestion: reboot the pedal and try again.");
        return erased;
    }
    pedal.link.printFormatted("PrototypeData: num4kBlocks = %d\n", unitCount(area));
    pedal.link.printFormatted("PrototypeData: numPages = %d\n", pageCount(area));
    const Outcome written = stepOutcome(pedal.flash.writeExternalFlash(prototypes->data(), prototypes->size(),
                                            pageCount(area), protocol::CMD_WRITE_PROTOTYPE_DATA),
        "write");
    if (!written.succeeded())
        log.reporter().showInformation("Update (Phase 2) has failed due to errors!. Suggestion: run it again.");
    return written;
}

// Works like writePrototypes(), with one step more: the presets read from the file are not sent as
// they are, but first go through FactoryImage::build().
Outcome LibraryUpdateFlow::writeFactoryData(const std::filesystem::path& binFolder)
{
    pedal.link.setStatus(0.0, "- Updating (Phase 3) -");
    const Expected<std::vector<std::uint8_t>> factoryPresets = LibraryFiles::readFactoryPresets(binFolder);
    if (!factoryPresets.succeeded())
        return missingLibraryFile(LibraryFiles::factorysetPath(binFolder));
    // Built ahead of the erase, so a failure here leaves the old factory data in the pedal.
    const Expected<std::vector<std::uint8_t>> built = FactoryImage::build(factoryPresets.value());
    if (!built.succeeded())
        return built.outcome();
    const std::vector<std::uint8_t>& image = built.value();
    const LibraryPlan::Area area = LibraryPlan::factoryData();
    const Outcome erased
        = stepOutcome(pedal.flash.eraseExternalFlash(area.eraseStartAddress, unitCount(area), smallUnits), "erase");
    if (!erased.succeeded()) {
        log.reporter().showInformation("Update (phase 3) has failed!. \n\nSuggestion: reboot the pedal and try again.");
        return erased;
    }
    pedal.link.printFormatted("ResetData: num4kBlocks = %d\n", unitCount(area));
    pedal.link.printFormatted("ResetData: numPages = %d\n", pageCount(area));
    // The byte count comes from the built image and the page count from the plan, so a change to
    // the image's size has to be matched in LibraryPlan.
    const Outcome written = stepOutcome(
        pedal.flash.writeExternalFlash(image.data(), image.size(), pageCount(area), protocol::CMD_WRITE_RESET_DATA),
        "write");
    if (!written.succeeded())
        log.reporter().showInformation("Update (phase 3) has failed due to errors!. Suggestion: run it again.");
    return written;
}

// The files were checked before the first phase; one that went missing
// since is told in the same words.
Outcome LibraryUpdateFlow::missingLibraryFile(const std::filesystem::path& file)
{
    // The user sees the same box as after a failed first check. The file concerned is named only
    // in the outcome, which also marks it as a bad file.
    reportMissingLibraryFile();
    return Outcome::failure(Status::badFile, "reading " + file.string());
}

void LibraryUpdateFlow::reportMissingLibraryFile()
{
    log.reporter().showInformation(
        "A problem is encountered while trying to access one of the library files. The file maybe corrupted or is "
        "missing. Re-installing this software may solve the problem. Direct support email: "
        + AppSettings::supportEmail() + " >");
}

} // namespace calyra
