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

    EXPECT_EQ(plan.mcuPages(), 196u);
    EXPECT_EQ(plan.mcuEraseUnits(), 13u);
    EXPECT_EQ(plan.dspBootloaderImageBytes(), 12004u);
    EXPECT_EQ(UpdatePlan::dspEraseBlocks(plan.dspBootloaderImageBytes()), 3u);
    EXPECT_EQ(UpdatePlan::dspPages(plan.dspBootloaderImageBytes()), 47u);
    EXPECT_EQ(plan.dspFirmwareImageBytes(), 48200u);
    EXPECT_EQ(UpdatePlan::dspEraseBlocks(plan.dspFirmwareImageBytes()), 12u);
    EXPECT_EQ(UpdatePlan::dspPages(plan.dspFirmwareImageBytes()), 189u);
}

TEST(UpdatePlan, WritesOnlyWhatThePackageHoldsAndBlockAOnce)
{
    FirmwarePackageInfo info;
    EXPECT_FALSE(UpdatePlan(info).writesBlockA());
    EXPECT_FALSE(UpdatePlan(info).writesBlockB());
    EXPECT_EQ(UpdatePlan(info).dspFirmwareImageBytes(), 0u);

    info.mcuImageSize = 1;
    info.dspFirmwareSize2 = 1;
    EXPECT_TRUE(UpdatePlan(info).writesBlockA());
    EXPECT_FALSE(UpdatePlan(info).writesDspBootloader());
    EXPECT_TRUE(UpdatePlan(info).writesDspFirmware());

    info.blockADone = true;
    EXPECT_FALSE(UpdatePlan(info).writesBlockA());
}

} // namespace
} // namespace calyra
