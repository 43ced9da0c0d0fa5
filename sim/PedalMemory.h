#pragma once

#include "device/PedalGeometry.h"
#include "eq/PresetRecord.h"
#include "sim/FlashMemory.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace calyra {

// Everything the pedal keeps across reboots: its identity and firmware
// version, its presets, and its three flash memories: the microcontroller's
// application area, the signal processor's flash and the external flash.
class PedalMemory {
public:
    static constexpr std::size_t presetCount = PedalGeometry::presetCount;
    static constexpr std::size_t presetBlockSize = PedalGeometry::blockSize;
    static constexpr std::size_t titleSize = PedalGeometry::titleSize;
    static constexpr std::size_t serialNumberSize = 6;

    using PresetBlock = std::array<std::uint8_t, presetBlockSize>;
    using Title = std::array<std::uint8_t, titleSize>;
    using SerialNumber = std::array<char, serialNumberSize>;

    // The microcontroller's application area, erased in 8 KB units from its start.
    static constexpr std::size_t mcuAreaSize = 256 * 1024;
    static constexpr std::size_t mcuEraseUnitSize = PedalGeometry::mcuEraseUnitBytes;

    // The signal processor's flash, erased in 4 KB blocks.
    static constexpr std::size_t dspFlashSize = 4 * 1024 * 1024;
    static constexpr std::size_t dspEraseBlockSize = PedalGeometry::dspEraseBlockBytes;
    static constexpr std::size_t dspBootloaderAddress = PedalGeometry::dspBootloaderAddress;
    static constexpr std::size_t dspFirmwareAddress = PedalGeometry::dspFirmwareAddress;

    // The external flash, erased in 4 KB or 64 KB units.
    static constexpr std::size_t efmSize = 4 * 1024 * 1024;
    static constexpr std::size_t efmSmallEraseSize = PedalGeometry::efmSmallEraseUnitBytes;
    static constexpr std::size_t efmLargeEraseSize = PedalGeometry::efmLargeEraseUnitBytes;
    static constexpr std::size_t efmBitmapAddress = PedalGeometry::efmBitmapAddress;
    static constexpr std::size_t efmPrototypeAddress = PedalGeometry::efmPrototypeAddress;
    static constexpr std::size_t efmFactoryAddress = PedalGeometry::efmFactoryAddress;

    PedalMemory();

    // Erases `unitCount` 8 KB units from the start of the application area.
    bool eraseMcuUnits(std::size_t unitCount);
    // Erases `blockCount` 4 KB blocks from the block-aligned `address`.
    bool eraseDspBlocks(std::size_t address, std::size_t blockCount);
    // Erases `unitCount` units of `unitSize` (4 KB or 64 KB) from the aligned `address`.
    bool eraseEfm(std::size_t address, std::size_t unitCount, std::size_t unitSize);

    FlashMemory& mcu() { return mcuFlash; }
    FlashMemory& dsp() { return dspFlash; }
    FlashMemory& efm() { return efmFlash; }
    const FlashMemory& mcu() const { return mcuFlash; }
    const FlashMemory& dsp() const { return dspFlash; }
    const FlashMemory& efm() const { return efmFlash; }

    // Preset `index` must be below presetCount.
    PresetBlock& presetBlock(std::size_t index) { return presetBlocks.at(index); }
    Title& title(std::size_t index) { return titles.at(index); }
    const PresetBlock& presetBlock(std::size_t index) const { return presetBlocks.at(index); }
    const Title& title(std::size_t index) const { return titles.at(index); }

    SerialNumber serialNumber {};
    // Major and minor in the high and low nibble.
    std::uint8_t firmwareVersion = 0;
    std::uint8_t firmwareRevision = 0;
    // The bootloader's own version pair, reported after the firmware version.
    std::uint8_t bootloaderVersion = 0;

private:
    static bool eraseUnits(FlashMemory& flash, std::size_t address, std::size_t unitCount, std::size_t unitSize);

    FlashMemory mcuFlash;
    FlashMemory dspFlash;
    FlashMemory efmFlash;
    std::array<PresetBlock, presetCount> presetBlocks {};
    std::array<Title, presetCount> titles {};
};

} // namespace calyra
