#include "cli/commands/PackageInfoCommand.h"

#include "cli/ExitCode.h"
#include "update/FirmwarePackage.h"

#include <cstring>

namespace calyra {

int PackageInfoCommand::run(const std::string& packageFile, std::FILE* out)
{
    const PackageOpenResult package = FirmwarePackage::open(packageFile);
    if (package.kind == PackageOpenResult::Kind::cannotOpen) {
        std::fprintf(stderr, "calyra-cli: cannot open %s: %s\n", packageFile.c_str(), std::strerror(package.errorNumber));
        return exitFileError;
    }
    if (package.kind == PackageOpenResult::Kind::wrongFile) {
        std::fprintf(stderr, "calyra-cli: %s is not a whole Velmora firmware package\n", packageFile.c_str());
        return exitFileError;
    }
    const FirmwarePackageInfo& info = package.info;
    std::fprintf(out, "version: %s\n", package.versionText.c_str());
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
