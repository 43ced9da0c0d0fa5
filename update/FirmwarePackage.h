#pragma once

#include "result/Expected.h"
#include "update/FirmwarePackageInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace calyra {

// What the header of a whole package says.
struct PackageHeader {
    FirmwarePackageInfo info;
    // "Firmware 1.0.3", whole however long it is.
    std::string versionText;
    // The package's text lines as read, line ends included.
    std::vector<std::string> textLines;
};

// Reads and checks the header of a firmware package (".fdt"):
//
//   signature line  "ORBELWORKS_VELMORA" then anything, at most 99 bytes
//   version byte 1  major in the high nibble, minor in the low nibble
//   version byte 2  patch
//   count line      a decimal number N, at most 9 bytes
//   N text lines    at most 99 bytes each, N at most 1000
//   four sizes      MCU image, DSP bootloader, DSP firmware parts 1 and 2,
//                   32-bit little-endian
//   Block A         the MCU image
//   Block B         the DSP bootloader, then the two DSP firmware parts
//
// Beyond the signature, a package must hold its whole header and both
// blocks: a truncated or damaged download is a wrong file, never something
// to flash.
//
// A package that is not opened is a badFile outcome: unreadable with the
// system's reason; of the wrong kind (no signature, or offsets beyond what
// the header can hold); or, with the reason in a sentence as its context,
// cut short ("The file ends at byte 90, inside its header: it was cut
// short.") or over the limits (more text lines than the program reads, a
// block larger than the flash area it goes to).
class FirmwarePackage {
public:
    static constexpr char signature[] = "ORBELWORKS_VELMORA";
    static constexpr std::size_t signatureSize = 18;
    static constexpr std::size_t signatureLineMaxBytes = 99;
    static constexpr std::size_t countLineMaxBytes = 9;
    static constexpr std::size_t textLineMaxBytes = 99;
    // The text shown to the user is a few lines; a package that announces
    // more than this is refused.
    static constexpr long long mostTextLines = 1000;

    static Expected<PackageHeader> open(const std::filesystem::path& path);
    // Reads from the start of an open binary file.
    static Expected<PackageHeader> read(std::FILE* file);

    static std::string versionText(std::uint8_t versionByte1, std::uint8_t versionByte2);

    // The count line's number, converted the way atoi does: leading blanks,
    // an optional sign, then digits; no number at all counts as 0.
    static long long countFromLine(const std::string& line);
};

} // namespace calyra
