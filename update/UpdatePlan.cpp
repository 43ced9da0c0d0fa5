/*
 * Works out pages, erase units and image lengths from a package's block sizes, rounding up, and
 * compares the images with their flash areas.
 */
#include "update/UpdatePlan.h"

namespace calyra {

std::string UpdatePlan::misfit() const
{
    const auto bytes = [](std::uint64_t count) { return std::to_string(count) + " bytes"; };
    if (info.mcuImageSize > mcuAreaBytes)
        return "Block A is " + bytes(info.mcuImageSize) + "; the microcontroller's flash area holds "
            + std::to_string(mcuAreaBytes) + ".";
    // The image lengths include the prefix, so a bootloader exactly as large as its area is
    // refused for the 4 bytes in front of it.
    if (dspBootloaderImageBytes() > dspBootloaderAreaBytes)
        return "The DSP bootloader is " + bytes(dspBootloaderImageBytes()) + " with its length; its flash area holds "
            + std::to_string(dspBootloaderAreaBytes) + ".";
    if (dspFirmwareImageBytes() > dspFirmwareAreaBytes)
        return "The DSP firmware is " + bytes(dspFirmwareImageBytes()) + " with its lengths; its flash area holds "
            + std::to_string(dspFirmwareAreaBytes) + ".";
    return {};
}

std::uint32_t UpdatePlan::mcuPages() const noexcept
{
    return static_cast<std::uint32_t>(ceilDiv(info.mcuImageSize, mcuPageBytes));
}

std::uint32_t UpdatePlan::mcuEraseUnits() const noexcept
{
    // Counted from pages, not bytes: 8193 bytes are 17 pages of 512, which need 2 units of 16.
    return static_cast<std::uint32_t>(ceilDiv(mcuPages(), mcuPagesPerEraseUnit));
}

std::uint64_t UpdatePlan::dspBootloaderImageBytes() const noexcept
{
    // Without data there is no prefix either; counting it would claim a page and an erase block
    // for an absent image.
    return writesDspBootloader() ? dspBootloaderPrefixBytes + std::uint64_t { info.dspBootloaderSize } : 0;
}

std::uint64_t UpdatePlan::dspFirmwareImageBytes() const noexcept
{
    return writesDspFirmware() ? dspFirmwarePrefixBytes + info.dspFirmwareSize() : 0;
}

std::uint64_t UpdatePlan::dspEraseBlocks(std::uint64_t imageBytes) noexcept
{
    // The prefix can tip an image into one more block: 4096 bytes of firmware bootloader data are
    // 4100 with it, so 2 blocks, and 17 pages in dspPages().
    return ceilDiv(imageBytes, dspEraseBlockBytes);
}

std::uint64_t UpdatePlan::dspPages(std::uint64_t imageBytes) noexcept
{
    return ceilDiv(imageBytes, dspPageBytes);
}

} // namespace calyra
