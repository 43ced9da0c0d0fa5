#pragma once

#include "eq/PresetRecord.h"
#include "sim/PedalMemory.h"

#include <cstddef>
#include <cstdint>

namespace calyra {

// The pedal as it leaves the factory: its serial number and firmware version,
// varied presets with their titles, and flash memories holding images of
// the application, the signal processor's code and the libraries.
class FactoryContent {
public:
    static constexpr PedalMemory::SerialNumber serialNumber { 'V', 'L', '4', '8', '2', '1' };
    // 2.1.4, bootloader 1.0.
    static constexpr std::uint8_t firmwareVersion = 0x21;
    static constexpr std::uint8_t firmwareRevision = 4;
    static constexpr std::uint8_t bootloaderVersion = 0x10;

    static constexpr std::size_t mcuImageSize = 96 * 1024;
    static constexpr std::size_t dspBootloaderSize = 12000;
    static constexpr std::size_t dspFirmwareSize1 = 15000;
    static constexpr std::size_t dspFirmwareSize2 = 6000;
    static constexpr std::size_t bitmapLibrarySize = 276012;
    static constexpr std::size_t prototypeLibrarySize = 2816;

    // The last preset is left at the editor's defaults.
    static constexpr std::size_t initPresetIndex = PedalMemory::presetCount - 1;

    static void install(PedalMemory& memory);

    static PresetRecord preset(std::size_t index);
    // Space-padded, no terminator.
    static PedalMemory::Title title(std::size_t index);

private:
    static void installPresets(PedalMemory& memory);
    static void installFlash(PedalMemory& memory);
};

} // namespace calyra
