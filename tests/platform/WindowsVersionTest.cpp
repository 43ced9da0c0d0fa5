/*
 * Puts Windows releases on either side of the oldest supported one and asks two functions about
 * them. isAtLeast compares the versions, and startupRefusal turns a version that is too old into
 * the message shown at launch. Both must agree for each release, and no version at all means no
 * refusal.
 */
#include "platform/WindowsVersion.h"

#include <gtest/gtest.h>

#include <string>

namespace calyra::platform {
namespace {

struct VersionCase {
    const char* name;
    // The numbers are major, minor and service pack, in that order.
    WindowsVersion running;
    bool supported;
};

void PrintTo(const VersionCase& versionCase, std::ostream* out)
{
    *out << versionCase.name;
}

class OldestWindows : public testing::TestWithParam<VersionCase> { };

TEST_P(OldestWindows, ALaterReleaseCountsAsNewerWhateverItsMinorNumberOrServicePack)
{
    EXPECT_EQ(isAtLeast(GetParam().running, oldestSupportedWindows()), GetParam().supported);
    EXPECT_EQ(!startupRefusal(GetParam().running).has_value(), GetParam().supported);
}

INSTANTIATE_TEST_SUITE_P(Releases, OldestWindows,
    testing::Values(VersionCase { "WindowsXP", { 5, 1, 3 }, false }, VersionCase { "Vista", { 6, 0, 2 }, false },
        VersionCase { "Windows7", { 6, 1, 0 }, true }, VersionCase { "Windows7ServicePack1", { 6, 1, 1 }, true },
        VersionCase { "Windows8", { 6, 2, 0 }, true }, VersionCase { "Windows81", { 6, 3, 0 }, true },
        VersionCase { "Windows10And11", { 10, 0, 0 }, true }),
    [](const testing::TestParamInfo<VersionCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(StartupRefusal, NamesTheOldestWindowsThisBuildRunsOn)
{
    EXPECT_EQ(startupRefusal(WindowsVersion { 5, 1, 3 }),
        "This software requires " + oldestSupportedWindowsName() + " or later. Software launch will now abort.");
}

TEST(StartupRefusal, NothingToRefuseWhereTheSystemIsNotWindows)
{
    // An empty optional stands for a system that is not Windows.
    EXPECT_FALSE(startupRefusal(std::nullopt).has_value());
}

} // namespace
} // namespace calyra::platform
