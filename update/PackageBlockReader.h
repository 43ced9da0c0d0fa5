#pragma once

#include "result/Expected.h"
#include "update/FirmwarePackageInfo.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace calyra {

// Reads the blocks of an opened package back from its file for the update,
// in whole flash pages, ready to be written. The file is checked again
// against the layout found when it was opened, so a package changed in
// between is never flashed: a badFile outcome, unreadable with the system's
// reason, or of the wrong kind when the file no longer holds the blocks it
// held or a block is larger than the flash area it goes to.
class PackageBlockReader {
public:
    // Erased flash: the value of page bytes that the file cannot supply.
    static constexpr std::uint8_t erasedByte = 0xFF;

    // The MCU image in pages of 512 bytes. The rest of its last page comes
    // from the file (the start of Block B), as far as the file goes.
    static Expected<std::vector<std::uint8_t>> readMcuImage(
        const std::filesystem::path& path, const FirmwarePackageInfo& info);

    // The DSP images with their length prefixes, in pages of 256 bytes.
    // Empty (and ok) when the package has no such image.
    static Expected<std::vector<std::uint8_t>> readDspBootloaderImage(
        const std::filesystem::path& path, const FirmwarePackageInfo& info);
    static Expected<std::vector<std::uint8_t>> readDspFirmwareImage(
        const std::filesystem::path& path, const FirmwarePackageInfo& info);
};

} // namespace calyra
