#pragma once

#include "device/PedalProtocol.h"
#include "update/FirmwarePackageInfo.h"

#include <cstdint>

namespace calyra {

// How the blocks of an opened package are cut for the pedal's flash.
//
// Block A (the MCU image) is written in pages of 512 bytes and erased in
// units of 16 pages. Block B is written as one or two DSP images, each a
// length prefix followed by its data, in pages of 256 bytes after erasing
// 4 KB blocks: the DSP bootloader (4-byte prefix: its size) and the DSP
// firmware (8-byte prefix: the sizes of its two parts).
class UpdatePlan {
public:
    static constexpr std::uint32_t mcuPageBytes = protocol::flash::mcuPageSizeBytes;
    static constexpr std::uint32_t mcuPagesPerEraseUnit = 16;
    static constexpr std::uint32_t dspPageBytes = protocol::flash::efmPageSizeBytes;
    static constexpr std::uint32_t dspEraseBlockBytes = 4096;
    static constexpr std::uint32_t dspBootloaderPrefixBytes = 4;
    static constexpr std::uint32_t dspFirmwarePrefixBytes = 8;
    static constexpr std::uint32_t dspBootloaderEraseAddress = 0x205000;
    static constexpr std::uint32_t dspFirmwareEraseAddress = 0x209000;

    explicit UpdatePlan(const FirmwarePackageInfo& info) noexcept : info(info) {}

    // Block A is written when there is an MCU image that has not been
    // written and verified already.
    bool writesBlockA() const noexcept { return info.mcuImageSize > 0 && !info.blockADone; }
    bool writesBlockB() const noexcept { return writesDspBootloader() || writesDspFirmware(); }
    bool writesDspBootloader() const noexcept { return info.dspBootloaderSize != 0; }
    bool writesDspFirmware() const noexcept { return info.dspFirmwareSize() != 0; }

    std::uint32_t mcuPages() const noexcept;
    std::uint32_t mcuEraseUnits() const noexcept;

    // Image lengths include the prefix; 0 when the image is not written.
    std::uint64_t dspBootloaderImageBytes() const noexcept;
    std::uint64_t dspFirmwareImageBytes() const noexcept;
    static std::uint64_t dspEraseBlocks(std::uint64_t imageBytes) noexcept;
    static std::uint64_t dspPages(std::uint64_t imageBytes) noexcept;

    static std::uint64_t ceilDiv(std::uint64_t value, std::uint64_t divisor) noexcept
    {
        return value / divisor + (value % divisor != 0 ? 1 : 0);
    }

private:
    FirmwarePackageInfo info;
};

} // namespace calyra
