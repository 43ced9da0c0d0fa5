#pragma once

#include "eq/PresetRecord.h"

#include <cstddef>
#include <cstdint>

namespace calyra {

// What the Velmora is made of, as the program counts it: how it is found on
// the USB, how many presets it holds and how big each part of one is, and
// where its flash memories keep what the program writes there. Every size
// and place the link, the files, the simulated pedal and the views use comes
// from here; the file formats that carry presets check these numbers where
// they are laid out, so a pedal with another count is a new file format there.
struct PedalGeometry {
    // The pedal on the USB.
    static constexpr std::uint16_t vendorId = 0x04D8;
    static constexpr std::uint16_t productId = 0xE6AD;

    // The presets, numbered 0 to presetCount - 1 on the wire and 1 to
    // presetCount on the pedal's display. Each is a parameter block that
    // travels in two halves, and a title without a terminator.
    static constexpr int presetCount = 64;
    static constexpr int lastPreset = presetCount - 1;
    static constexpr std::size_t blockSize = PresetRecord::size;
    static constexpr std::size_t halfCount = 2;
    static constexpr std::size_t halfSize = blockSize / halfCount;
    static constexpr std::size_t titleSize = 14;

    // The slots the presets take in the write-all image, which a backup's body
    // and the factory presets share: a block with room to spare, then a title
    // with two bytes to spare.
    static constexpr std::size_t slotSize = 128;
    static constexpr std::size_t titleSlotSize = 16;

    // The microcontroller's application flash, erased in units from its start.
    static constexpr std::uint32_t mcuEraseUnitBytes = 8 * 1024;

    // The signal processor's flash: erase blocks and the two images' places.
    static constexpr std::uint32_t dspEraseBlockBytes = 4 * 1024;
    static constexpr std::uint32_t dspBootloaderAddress = 0x205000;
    static constexpr std::uint32_t dspFirmwareAddress = 0x209000;

    // The external flash: its two erase units and the three libraries' places.
    static constexpr std::uint32_t efmSmallEraseUnitBytes = 4 * 1024;
    static constexpr std::uint32_t efmLargeEraseUnitBytes = 64 * 1024;
    static constexpr std::uint32_t efmBitmapAddress = 0x000000;
    static constexpr std::uint32_t efmPrototypeAddress = 0x200000;
    static constexpr std::uint32_t efmFactoryAddress = 0x202000;

    // Whether `preset` names one of the pedal's presets (0 to lastPreset).
    static constexpr bool isPreset(int preset) { return preset >= 0 && preset < presetCount; }
};

static_assert(PedalGeometry::presetCount > 0 && PedalGeometry::lastPreset <= 0xFF, "a preset number is one byte");
static_assert(PedalGeometry::halfSize * PedalGeometry::halfCount == PedalGeometry::blockSize, "two equal halves");
static_assert(PedalGeometry::halfSize == PresetRecord::halfSize, "the record's halves are the wire's");
static_assert(PedalGeometry::slotSize >= PedalGeometry::blockSize, "a block fits its slot");
static_assert(PedalGeometry::titleSlotSize >= PedalGeometry::titleSize, "a title fits its slot");
static_assert(PedalGeometry::dspBootloaderAddress % PedalGeometry::dspEraseBlockBytes == 0
        && PedalGeometry::dspFirmwareAddress % PedalGeometry::dspEraseBlockBytes == 0,
    "the signal processor's images start on an erase block");
static_assert(PedalGeometry::efmPrototypeAddress % PedalGeometry::efmSmallEraseUnitBytes == 0
        && PedalGeometry::efmFactoryAddress % PedalGeometry::efmSmallEraseUnitBytes == 0
        && PedalGeometry::efmBitmapAddress % PedalGeometry::efmLargeEraseUnitBytes == 0,
    "the libraries start on the erase unit they are erased in");

} // namespace calyra
