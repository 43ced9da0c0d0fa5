#pragma once

#include "update/FirmwarePackageInfo.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace calyra {

struct PackageBlockResult {
    enum class Kind {
        ok,
        // The package could not be opened or read again; errorNumber says why.
        cannotOpen,
        // The file no longer holds the blocks it held when it was opened, or
        // a block is larger than the flash area it goes to.
        wrongFile,
    };

    Kind kind = Kind::wrongFile;
    int errorNumber = 0;
    // Whole pages, ready to be written.
    std::vector<std::uint8_t> bytes;
};

// Reads the blocks of an opened package back from its file for the update,
// in whole flash pages. The file is checked again against the layout found
// when it was opened, so a package changed in between is never flashed.
class PackageBlockReader {
public:
    // Erased flash: the value of page bytes that the file cannot supply.
    static constexpr std::uint8_t erasedByte = 0xFF;

    // The MCU image in pages of 512 bytes. The rest of its last page comes
    // from the file (the start of Block B), as far as the file goes.
    static PackageBlockResult readMcuImage(const std::filesystem::path& path, const FirmwarePackageInfo& info);

    // The DSP images with their length prefixes, in pages of 256 bytes.
    // Empty (and ok) when the package has no such image.
    static PackageBlockResult readDspBootloaderImage(
        const std::filesystem::path& path, const FirmwarePackageInfo& info);
    static PackageBlockResult readDspFirmwareImage(const std::filesystem::path& path, const FirmwarePackageInfo& info);
};

} // namespace calyra
