#include "flows/LibraryUpdateFlow.h"

#include "product/AppSettings.h"
#include "update/DisplayBitmaps.h"
#include "update/FactoryImage.h"
#include "update/LibraryFiles.h"
#include "update/LibraryPlan.h"

#include <string>

namespace calyra {

namespace {

constexpr std::uint8_t smallUnits = 0;
constexpr std::uint8_t largeUnits = 2;

int pageCount(const LibraryPlan::Area& area)
{
    return static_cast<int>(area.pages());
}

int unitCount(const LibraryPlan::Area& area)
{
    return static_cast<int>(area.eraseUnits());
}

} // namespace

LibraryUpdateFlow::LibraryUpdateFlow(Pedal& pedal, StatusLog& log)
    : pedal(pedal)
    , log(log)
{
}

Outcome LibraryUpdateFlow::run(const std::filesystem::path& binFolder)
{
    // Both files are looked at before the pedal's flash is touched at all.
    if (const Outcome files = LibraryFiles::checkBoth(binFolder); !files.succeeded()) {
        reportMissingLibraryFile();
        return files;
    }
    const bool bitmapsWritten = writeBitmaps();
    const bool prototypesWritten = writePrototypes(binFolder);
    const bool factoryDataWritten = writeFactoryData(binFolder);
    if (bitmapsWritten && prototypesWritten && factoryDataWritten)
        return Outcome::success();
    // A link that is still open gave up on data errors; a closed one was lost.
    return Outcome::failure(pedal.link.isOpen() ? Status::dataError : Status::transportFailure,
        std::string("library update: phase ") + (!bitmapsWritten ? "1" : !prototypesWritten ? "2" : "3") + " failed");
}

bool LibraryUpdateFlow::writeBitmaps()
{
    const std::vector<std::uint8_t> image = LibraryPlan::padToPages(DisplayBitmaps::buildImage());
    pedal.link.printFormatted("\nBitmapData (raw) dataSize: = %d bytes.\n", static_cast<int>(DisplayBitmaps::sourceSizeBytes));
    pedal.link.setStatus(0.0, "- Updating (Phase 1) -");
    const LibraryPlan::Area area = LibraryPlan::bitmaps();
    const bool erased = pedal.flash.eraseExternalFlash(area.eraseStartAddress, unitCount(area), largeUnits) == Status::ok;
    if (erased) {
        pedal.link.printFormatted("BitmapData: num64kBlocks = %d\n", unitCount(area));
        pedal.link.printFormatted("BitmapData: numPages = %d\n", pageCount(area));
    }
    if (erased
        && pedal.flash.writeExternalFlash(image.data(), image.size(), pageCount(area), protocol::CMD_WRITE_BITMAP_DATA)
            == Status::ok)
        return true;
    // The display bitmaps were not written: said as the later phases say it.
    log.reporter().showInformation("Update (Phase 1) has failed due to errors!. Suggestion: run it again.");
    log.logNow(StatusLog::Prefix::tight, "Library update (Phase 1) failed.");
    pedal.link.setStatus(1.0, "Update error.");
    return false;
}

bool LibraryUpdateFlow::writePrototypes(const std::filesystem::path& binFolder)
{
    pedal.link.setStatus(0.0, "- Updating (Phase 2) -");
    const LibraryFileResult prototypes = LibraryFiles::readPrototypes(binFolder);
    if (prototypes.kind != LibraryFileResult::Kind::ok) {
        reportMissingLibraryFile();
        return false;
    }
    const LibraryPlan::Area area = LibraryPlan::prototypes();
    if (pedal.flash.eraseExternalFlash(area.eraseStartAddress, unitCount(area), smallUnits) != Status::ok) {
        log.reporter().showInformation("Update (phase 3) has failed!. Suggestion: reboot the pedal and try again.");
        return false;
    }
    pedal.link.printFormatted("PrototypeData: num4kBlocks = %d\n", unitCount(area));
    pedal.link.printFormatted("PrototypeData: numPages = %d\n", pageCount(area));
    if (pedal.flash.writeExternalFlash(prototypes.bytes.data(), prototypes.bytes.size(), pageCount(area),
            protocol::CMD_WRITE_PROTOTYPE_DATA)
        != Status::ok) {
        log.reporter().showInformation("Update (Phase 2) has failed due to errors!. Suggestion: run it again.");
        return false;
    }
    return true;
}

bool LibraryUpdateFlow::writeFactoryData(const std::filesystem::path& binFolder)
{
    pedal.link.setStatus(0.0, "- Updating (Phase 3) -");
    const LibraryFileResult factoryPresets = LibraryFiles::readFactoryPresets(binFolder);
    if (factoryPresets.kind != LibraryFileResult::Kind::ok) {
        reportMissingLibraryFile();
        return false;
    }
    const std::vector<std::uint8_t> image = FactoryImage::build(factoryPresets.bytes);
    const LibraryPlan::Area area = LibraryPlan::factoryData();
    if (pedal.flash.eraseExternalFlash(area.eraseStartAddress, unitCount(area), smallUnits) != Status::ok) {
        log.reporter().showInformation("Update (phase 3) has failed!. \n\nSuggestion: reboot the pedal and try again.");
        return false;
    }
    pedal.link.printFormatted("ResetData: num4kBlocks = %d\n", unitCount(area));
    pedal.link.printFormatted("ResetData: numPages = %d\n", pageCount(area));
    if (pedal.flash.writeExternalFlash(image.data(), image.size(), pageCount(area), protocol::CMD_WRITE_RESET_DATA)
        != Status::ok) {
        log.reporter().showInformation("Update (phase 3) has failed due to errors!. Suggestion: run it again.");
        return false;
    }
    return true;
}

void LibraryUpdateFlow::reportMissingLibraryFile()
{
    log.reporter().showInformation(
        "A problem is encountered while trying to access one of the library files. The file maybe corrupted or is "
        "missing. Re-installing this software may solve the problem. Direct support email: "
        + AppSettings::supportEmail() + " >");
}

} // namespace calyra
