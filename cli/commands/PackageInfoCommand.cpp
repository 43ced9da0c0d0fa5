/*
 * Opens a firmware package and prints its header as lines or as one JSON object. A package that
 * cannot be opened or is refused ends with exitFileError and a reason on stderr, and nothing goes
 * to `out`. The header may be used only after both checks.
 */
#include "cli/commands/PackageInfoCommand.h"

#include "cli/JsonText.h"
#include "result/ExitCode.h"
#include "update/FirmwarePackage.h"

#include <cstring>

namespace calyra {

namespace {

// The text lines are joined with nothing between them into one JSON string, while the plain output
// shows them one by one.
void printJson(const PackageHeader& package, std::FILE* out)
{
    const FirmwarePackageInfo& info = package.info;
    std::string text;
    for (const std::string& line : package.textLines)
        text += line;
    std::fprintf(out,
        "{\"version\": %s, \"text\": %s, \"mcu_image_size\": %u, \"dsp_bootloader_size\": %u, "
        "\"dsp_firmware_size_1\": %u, \"dsp_firmware_size_2\": %u, \"block_a_offset\": %u, \"block_b_offset\": %u}\n",
        jsonString(package.versionText).c_str(), jsonString(text).c_str(), info.mcuImageSize, info.dspBootloaderSize,
        info.dspFirmwareSize1, info.dspFirmwareSize2, info.blockAOffset, info.blockBOffset);
}

} // namespace

int PackageInfoCommand::run(const std::string& packageFile, bool json, std::FILE* out)
{
    const Expected<PackageHeader> opened = FirmwarePackage::open(packageFile);
    const Outcome& outcome = opened.outcome();
    // Handled first because only this fault carries a system reason, whose number strerror turns
    // into words.
    if (outcome.fileFault() == FileFault::systemError) {
        std::fprintf(stderr, "calyra-cli: cannot open %s: %s\n", packageFile.c_str(),
            std::strerror(outcome.systemReason().value()));
        return exitFileError;
    }
    // From here on the file could be read but was not accepted. The wrong kind gets a fixed
    // sentence, since there is no package to describe; the other faults bring their own
    // explanation in the context.
    if (!opened.succeeded()) {
        // A package refused for what it holds or where it ends says why; otherwise it is another file.
        if (outcome.fileFault() != FileFault::wrongKind)
            std::fprintf(stderr, "calyra-cli: %s is refused: %s\n", packageFile.c_str(), outcome.context().c_str());
        else
            std::fprintf(stderr,
                "calyra-cli: %s is not a Velmora firmware package: it does not begin with the package's signature "
                "line\n",
                packageFile.c_str());
        return exitFileError;
    }
    const PackageHeader& package = opened.value();
    const FirmwarePackageInfo& info = package.info;
    if (json) {
        printJson(package, out);
        return exitSuccess;
    }
    std::fprintf(out, "version: %s\n", package.versionText.c_str());
    // A line may carry its own line break, so one is added only where it is lacking: "abc" and
    // "abc\n" both print as one line. The empty test must come first, because back() on an empty
    // string is undefined.
    for (const std::string& line : package.textLines)
        std::fprintf(out, "text: %s%s", line.c_str(), !line.empty() && line.back() == '\n' ? "" : "\n");
    std::fprintf(out, "mcu image size: %u\n", info.mcuImageSize);
    std::fprintf(out, "dsp bootloader size: %u\n", info.dspBootloaderSize);
    std::fprintf(out, "dsp firmware size 1: %u\n", info.dspFirmwareSize1);
    std::fprintf(out, "dsp firmware size 2: %u\n", info.dspFirmwareSize2);
    std::fprintf(out, "block A offset: %u\n", info.blockAOffset);
    std::fprintf(out, "block B offset: %u\n", info.blockBOffset);
    return exitSuccess;
}

} // namespace calyra
