// Feeds arbitrary bytes to the firmware package reader. Whatever a download
// or a browsed file holds, the reader must not crash, and a package it
// accepts must have both blocks inside the file and read back in whole pages.
//
//   fuzz_firmware_package -max_total_time=60 corpus/fuzz_firmware_package

#include "fuzz/FuzzCheck.h"
#include "update/FirmwarePackage.h"
#include "update/PackageBlockReader.h"
#include "update/UpdatePlan.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using calyra::fuzz::require;

const std::filesystem::path& scratchPackage()
{
    static const std::filesystem::path path
        = std::filesystem::temp_directory_path() / ("calyra-fuzz-" + std::to_string(::getpid()) + ".fdt");
    return path;
}

// The block reader opens packages by name, so an accepted input is written
// to a file for the length of one check.
class ScratchPackage {
public:
    ScratchPackage(const std::uint8_t* data, std::size_t size)
    {
        std::FILE* file = std::fopen(scratchPackage().c_str(), "wb");
        require(file != nullptr);
        require(std::fwrite(data, 1, size, file) == size);
        std::fclose(file);
    }
    ~ScratchPackage() { std::filesystem::remove(scratchPackage()); }
};

void checkBlocks(const std::uint8_t* data, std::size_t size, const calyra::FirmwarePackageInfo& info)
{
    const ScratchPackage scratch(data, size);
    const calyra::UpdatePlan plan(info);
    const auto mcu = calyra::PackageBlockReader::readMcuImage(scratchPackage(), info);
    require(mcu.succeeded());
    require(mcu->size() == std::size_t { plan.mcuPages() } * calyra::UpdatePlan::mcuPageBytes);
    const auto bootloader = calyra::PackageBlockReader::readDspBootloaderImage(scratchPackage(), info);
    require(bootloader.succeeded());
    require(bootloader->size()
        == calyra::UpdatePlan::dspPages(plan.dspBootloaderImageBytes()) * calyra::UpdatePlan::dspPageBytes);
    const auto firmware = calyra::PackageBlockReader::readDspFirmwareImage(scratchPackage(), info);
    require(firmware.succeeded());
    require(firmware->size()
        == calyra::UpdatePlan::dspPages(plan.dspFirmwareImageBytes()) * calyra::UpdatePlan::dspPageBytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A read-only memory stream: the reader never writes through it.
    std::FILE* file = ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr)
        return 0;
    const calyra::Expected<calyra::PackageHeader> result = calyra::FirmwarePackage::read(file);
    std::fclose(file);

    if (!result.succeeded())
        return 0;
    require(result->info.blockAOffset <= result->info.blockBOffset);
    require(result->info.blockBEnd() <= size);
    checkBlocks(data, size, result->info);
    return 0;
}
