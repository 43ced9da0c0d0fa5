/*
 * Checks the simulated flash at two levels: a bare array that is programmed, erased and read by
 * offset, and the pedal's memories, which add erase units and alignment. Programming can only turn
 * 1 bits into 0 bits, so data has to be written to erased bytes, which read 0xFF. A range that
 * does not fit is refused as a whole.
 */
#include "sim/FlashMemory.h"
#include "sim/PedalMemory.h"

#include <gtest/gtest.h>

#include <array>

namespace calyra {
namespace {

TEST(FlashMemory, ProgrammingOnlyClearsBitsUntilErased)
{
    FlashMemory flash(4096);
    const std::array<std::uint8_t, 2> first { 0xF0, 0x3C };
    const std::array<std::uint8_t, 2> second { 0x0F, 0xFF };
    ASSERT_TRUE(flash.program(100, first.data(), first.size()));
    // Programming combines old and new bits with AND: 0xF0 and 0x0F leave 0x00, while 0x3C and
    // 0xFF leave 0x3C.
    ASSERT_TRUE(flash.program(100, second.data(), second.size()));
    std::array<std::uint8_t, 2> read {};
    flash.read(100, read.data(), read.size());
    EXPECT_EQ(read, (std::array<std::uint8_t, 2> { 0x00, 0x3C }));

    ASSERT_TRUE(flash.erase(0, 4096));
    flash.read(100, read.data(), read.size());
    EXPECT_EQ(read, (std::array<std::uint8_t, 2> { 0xFF, 0xFF }));
}

TEST(FlashMemory, RefusesRangesThatLeaveTheArray)
{
    FlashMemory flash(4096);
    const std::array<std::uint8_t, 4> data {};
    EXPECT_FALSE(flash.program(4094, data.data(), data.size()));
    EXPECT_FALSE(flash.erase(4096, 1));
    // Offset 1 plus the largest size wraps round to 0, so a check that only compared the sum with
    // 4096 would let this erase through.
    EXPECT_FALSE(flash.erase(1, static_cast<std::size_t>(-1)));
    std::array<std::uint8_t, 4> read {};
    // Bytes 4094 and 4095 lie inside the array. They still read 0xFF, which shows that the refused
    // program call above did not write its zeros into the part that would have fitted.
    flash.read(4094, read.data(), read.size());
    EXPECT_EQ(read, (std::array<std::uint8_t, 4> { 0xFF, 0xFF, 0xFF, 0xFF })) << "past the end reads erased";
}

TEST(PedalMemory, EraseUnitsAndAlignment)
{
    // One erase call and whether it must be accepted. The captureless lambdas convert to plain
    // function pointers, so the table needs no other type.
    struct Case {
        const char* what;
        bool (*erase)(PedalMemory&);
        bool accepted;
    };
    const Case cases[] = {
        { "MCU, 13 units", [](PedalMemory& m) { return m.eraseMcuUnits(13); }, true },
        { "MCU, more than the area", [](PedalMemory& m) { return m.eraseMcuUnits(33); }, false },
        { "DSP bootloader, 3 blocks",
            [](PedalMemory& m) { return m.eraseDspBlocks(PedalMemory::dspBootloaderAddress, 3); }, true },
        { "DSP, unaligned", [](PedalMemory& m) { return m.eraseDspBlocks(PedalMemory::dspFirmwareAddress + 1, 1); },
            false },
        { "EFM bitmaps, 5 x 64 KB", [](PedalMemory& m) { return m.eraseEfm(0, 5, PedalMemory::efmLargeEraseSize); },
            true },
        { "EFM factory, 3 x 4 KB",
            [](PedalMemory& m) {
                return m.eraseEfm(PedalMemory::efmFactoryAddress, 3, PedalMemory::efmSmallEraseSize);
            },
            true },
        { "EFM factory, 64 KB unaligned",
            [](PedalMemory& m) {
                return m.eraseEfm(PedalMemory::efmFactoryAddress, 1, PedalMemory::efmLargeEraseSize);
            },
            false },
        { "EFM, 32 KB units", [](PedalMemory& m) { return m.eraseEfm(0, 1, 32 * 1024); }, false },
    };
    // The cases share one memory, so whether an erase is accepted must not depend on the erases
    // before it.
    PedalMemory memory;
    for (const Case& test : cases)
        EXPECT_EQ(test.erase(memory), test.accepted) << test.what;
}

} // namespace
} // namespace calyra
