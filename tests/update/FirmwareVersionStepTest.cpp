/*
 * Checks how the step from the installed firmware to a package's firmware is judged: newer, the
 * same or older. The direction goes with two texts, the question that names both versions and a
 * second question, which is empty for a newer package. The cases give the installed version as
 * three numbers and the package's as its two bytes, and the test turns them into the DeviceInfo
 * and FirmwarePackageInfo that the step is made from.
 */
#include "update/FirmwareVersionStep.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace calyra {
namespace {

using Direction = FirmwareVersionStep::Direction;

struct StepCase {
    const char* name;
    int installed[3];
    // The halves of the first byte are major and minor, the second byte is the patch: 0x21 and 5
    // mean 2.1.5.
    std::uint8_t packageByte1, packageByte2;
    Direction direction;
    const char* askAgain;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirmwareVersionSteps : public ::testing::TestWithParam<StepCase> { };

TEST_P(FirmwareVersionSteps, NameBothVersionsAndAskAgainForAStepBackOrInPlace)
{
    const StepCase& c = GetParam();
    DeviceInfo installed;
    installed.firmwareMajor = c.installed[0];
    installed.firmwareMinor = c.installed[1];
    installed.firmwarePatch = c.installed[2];
    FirmwarePackageInfo package;
    package.versionByte1 = c.packageByte1;
    package.versionByte2 = c.packageByte2;

    const FirmwareVersionStep step(installed, package);

    EXPECT_EQ(step.direction(), c.direction);
    EXPECT_EQ(step.question("v.fdt"),
        "Update the pedal's firmware from " + installed.versionText() + " to " + step.packageText() + " ('v.fdt')?");
    EXPECT_EQ(step.askAgain(), c.askAgain);
}

// Major decides before minor, and minor before patch, so 2.2.0 is newer than 2.1.4 despite its
// lower patch number. Patches are compared as numbers: 10 comes after 9, where an order by text
// would put it before.
INSTANTIATE_TEST_SUITE_P(FirmwareVersionStep, FirmwareVersionSteps,
    ::testing::Values(StepCase { "newer_patch", { 2, 1, 4 }, 0x21, 5, Direction::newer, "" },
        StepCase { "newer_minor_lower_patch", { 2, 1, 4 }, 0x22, 0, Direction::newer, "" },
        StepCase { "newer_major", { 2, 1, 4 }, 0x30, 0, Direction::newer, "" },
        StepCase { "two_digit_patch_is_newer", { 2, 1, 9 }, 0x21, 10, Direction::newer, "" },
        StepCase { "same", { 2, 1, 4 }, 0x21, 4, Direction::same,
            "Firmware 2.1.4 is the one the pedal runs already. Write it again?" },
        StepCase { "older_major", { 2, 1, 4 }, 0x10, 4, Direction::older,
            "Firmware 1.0.4 is older than the 2.1.4 the pedal runs now: what came since is taken away. Go back to "
            "1.0.4?" },
        StepCase { "older_patch", { 2, 1, 4 }, 0x21, 3, Direction::older,
            "Firmware 2.1.3 is older than the 2.1.4 the pedal runs now: what came since is taken away. Go back to "
            "2.1.3?" }),
    [](const ::testing::TestParamInfo<StepCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
