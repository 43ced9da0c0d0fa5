#include "update/UpdatePlan.h"

namespace calyra {

std::uint32_t UpdatePlan::mcuPages() const noexcept
{
    return static_cast<std::uint32_t>(ceilDiv(info.mcuImageSize, mcuPageBytes));
}

std::uint32_t UpdatePlan::mcuEraseUnits() const noexcept
{
    return static_cast<std::uint32_t>(ceilDiv(mcuPages(), mcuPagesPerEraseUnit));
}

std::uint64_t UpdatePlan::dspBootloaderImageBytes() const noexcept
{
    return writesDspBootloader() ? dspBootloaderPrefixBytes + std::uint64_t{info.dspBootloaderSize} : 0;
}

std::uint64_t UpdatePlan::dspFirmwareImageBytes() const noexcept
{
    return writesDspFirmware() ? dspFirmwarePrefixBytes + info.dspFirmwareSize() : 0;
}

std::uint64_t UpdatePlan::dspEraseBlocks(std::uint64_t imageBytes) noexcept
{
    return ceilDiv(imageBytes, dspEraseBlockBytes);
}

std::uint64_t UpdatePlan::dspPages(std::uint64_t imageBytes) noexcept
{
    return ceilDiv(imageBytes, dspPageBytes);
}

} // namespace calyra
