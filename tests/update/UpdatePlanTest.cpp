/*
 * Checks the arithmetic of an update: how many pages and erase units the blocks take, which of
 * them are written, and whether they fit their flash areas. The plans are made from a
 * FirmwarePackageInfo filled in by hand, so no file is needed. Counts are rounded up, and DSP
 * sizes include the lengths stored ahead of the data, four bytes for the bootloader and eight for
 * the firmware.
 */
#include "update/UpdatePlan.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

TEST(UpdatePlan, CutsTheBlocksIntoPagesAndEraseUnits)
{
    FirmwarePackageInfo info;
    info.mcuImageSize = 100000;
    info.dspBootloaderSize = 12000;
    info.dspFirmwareSize1 = 40000;
    info.dspFirmwareSize2 = 8192;
    const UpdatePlan plan(info);

    // 100000 / 512 is 195.3 and gives 196 pages; in erase units of 8192 bytes it is 12.2 and gives
    // 13.
    EXPECT_EQ(plan.mcuPages(), 196u);
    EXPECT_EQ(plan.mcuEraseUnits(), 13u);
    EXPECT_EQ(plan.dspBootloaderImageBytes(), 12004u);
    // 12004 bytes are 2.9 blocks of 4096 and 46.9 pages of 256, rounded up to 3 and 47.
    EXPECT_EQ(UpdatePlan::dspEraseBlocks(plan.dspBootloaderImageBytes()), 3u);
    EXPECT_EQ(UpdatePlan::dspPages(plan.dspBootloaderImageBytes()), 47u);
    // 40000 + 8192 bytes and the two lengths of 4 bytes make 48200.
    EXPECT_EQ(plan.dspFirmwareImageBytes(), 48200u);
    EXPECT_EQ(UpdatePlan::dspEraseBlocks(plan.dspFirmwareImageBytes()), 12u);
    EXPECT_EQ(UpdatePlan::dspPages(plan.dspFirmwareImageBytes()), 189u);
}

TEST(UpdatePlan, WritesOnlyWhatThePackageHoldsAndBlockAOnce)
{
    FirmwarePackageInfo info;
    EXPECT_FALSE(UpdatePlan(info).writesBlockA());
    EXPECT_FALSE(UpdatePlan(info).writesBlockB());
    // Without firmware there are no lengths to store either, so the image is 0 bytes and not 8.
    EXPECT_EQ(UpdatePlan(info).dspFirmwareImageBytes(), 0u);

    info.mcuImageSize = 1;
    // One byte in the second part is enough for the firmware to be written, though the first part
    // is empty.
    info.dspFirmwareSize2 = 1;
    EXPECT_TRUE(UpdatePlan(info).writesBlockA());
    EXPECT_FALSE(UpdatePlan(info).writesDspBootloader());
    EXPECT_TRUE(UpdatePlan(info).writesDspFirmware());

    info.blockADone = true;
    EXPECT_FALSE(UpdatePlan(info).writesBlockA());
}

} // namespace
} // namespace calyra

namespace calyra {
namespace {

// The flash areas, as far as the flash commands reach: 255 page groups of
// the MCU area and the page after them, the 16 KB between the DSP
// bootloader and the DSP firmware, and the DSP firmware up to the end of the
// 24-bit address space.
struct FlashAreaCase {
    const char* name;
    std::uint32_t sizes[4];
    // Empty where the blocks fit their areas.
    const char* misfit;
};

void PrintTo(const FlashAreaCase& c, std::ostream* os)
{
    *os << c.name;
}

class FlashAreas : public ::testing::TestWithParam<FlashAreaCase> { };

TEST_P(FlashAreas, ABlockLargerThanItsAreaIsNamed)
{
    FirmwarePackageInfo info;
    info.mcuImageSize = GetParam().sizes[0];
    info.dspBootloaderSize = GetParam().sizes[1];
    info.dspFirmwareSize1 = GetParam().sizes[2];
    info.dspFirmwareSize2 = GetParam().sizes[3];
    EXPECT_EQ(UpdatePlan(info).misfit(), GetParam().misfit);
}

// The first case fills the three areas to the last byte: 16380 + 4 = 16384 for the bootloader and
// 7000000 + 7643192 + 8 = 14643200 for the firmware. The lengths count towards the limit, so 16381
// bytes of bootloader are already one too many.
INSTANTIATE_TEST_SUITE_P(UpdatePlan, FlashAreas,
    ::testing::Values(FlashAreaCase { "block_a_filling_its_area", { 3839 * 512, 16380, 7000000, 7643192 }, "" },
        FlashAreaCase { "block_a_one_byte_over", { 3839 * 512 + 1, 0, 0, 0 },
            "Block A is 1965569 bytes; the microcontroller's flash area holds 1965568." },
        FlashAreaCase { "gigabytes_of_block_a", { 0xFFFFFFFF, 0, 0, 0 },
            "Block A is 4294967295 bytes; the microcontroller's flash area holds 1965568." },
        FlashAreaCase { "dsp_bootloader_one_byte_over", { 0, 16381, 0, 0 },
            "The DSP bootloader is 16385 bytes with its length; its flash area holds 16384." },
        FlashAreaCase { "dsp_firmware_one_byte_over", { 0, 0, 7000000, 7643193 },
            "The DSP firmware is 14643201 bytes with its lengths; its flash area holds 14643200." }),
    [](const ::testing::TestParamInfo<FlashAreaCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
