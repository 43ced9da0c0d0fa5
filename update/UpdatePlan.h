#pragma once

#include "device/PageSplit.h"
#include "device/PedalGeometry.h"
#include "device/PedalProtocol.h"
#include "update/FirmwarePackageInfo.h"

#include <cstdint>
#include <string>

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
    static constexpr std::uint32_t mcuPagesPerEraseUnit = PedalGeometry::mcuEraseUnitBytes / mcuPageBytes;
    static constexpr std::uint32_t dspPageBytes = protocol::flash::efmPageSizeBytes;
    static constexpr std::uint32_t dspEraseBlockBytes = PedalGeometry::dspEraseBlockBytes;
    static constexpr std::uint32_t dspBootloaderPrefixBytes = 4;
    static constexpr std::uint32_t dspFirmwarePrefixBytes = 8;
    static constexpr std::uint32_t dspBootloaderEraseAddress = PedalGeometry::dspBootloaderAddress;
    static constexpr std::uint32_t dspFirmwareEraseAddress = PedalGeometry::dspFirmwareAddress;

    // The flash areas the blocks go to, as far as the flash commands reach:
    // the MCU area up to the last page the 8-bit page-group numbers can
    // address, the DSP bootloader up to the DSP firmware, and the DSP
    // firmware up to the end of the 24-bit address space.
    static constexpr std::uint64_t mcuAreaBytes
        = std::uint64_t { PageSplit::mostPages(protocol::flash::mcuHighestGroup) } * mcuPageBytes;
    static constexpr std::uint64_t dspBootloaderAreaBytes = dspFirmwareEraseAddress - dspBootloaderEraseAddress;
    static constexpr std::uint64_t dspFirmwareAreaBytes
        = std::uint64_t { protocol::flash::highestAddress } + 1 - dspFirmwareEraseAddress;

    explicit UpdatePlan(const FirmwarePackageInfo& packageInfo) noexcept
        : info(packageInfo)
    {
    }

    // The first block that is larger than the flash area it goes to, said in
    // a sentence ("Block A is ... bytes; ..."); empty when every block fits.
    std::string misfit() const;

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
