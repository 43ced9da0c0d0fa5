#pragma once

#include <cstdint>

namespace calyra {

// Where the blocks of the opened firmware package lie, how big they are and
// which version the pedal records after the update. All zero until a
// package has been opened.
struct FirmwarePackageInfo {
    std::uint32_t blockAOffset = 0;
    std::uint32_t blockBOffset = 0;
    std::uint32_t mcuImageSize = 0;
    std::uint32_t dspBootloaderSize = 0;
    std::uint32_t dspFirmwareSize1 = 0;
    std::uint32_t dspFirmwareSize2 = 0;
    std::uint8_t versionByte1 = 0;
    std::uint8_t versionByte2 = 0;
    // Block A has been written and verified since the program started, so a
    // new attempt goes straight to Block B. Only the update sequence sets and
    // clears it.
    bool blockADone = false;

    // Takes the layout and version of a freshly opened package; blockADone
    // stays set only when it is the same package again.
    void adoptPackage(const FirmwarePackageInfo& opened) noexcept;

    std::uint64_t dspFirmwareSize() const noexcept { return std::uint64_t { dspFirmwareSize1 } + dspFirmwareSize2; }
    // Offset one past the last byte of Block B.
    std::uint64_t blockBEnd() const noexcept
    {
        return std::uint64_t { blockBOffset } + dspBootloaderSize + dspFirmwareSize();
    }
};

} // namespace calyra
