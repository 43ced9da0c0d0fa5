#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace calyra {
namespace {

class LaunchOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("CALYRA_PEDAL"); }
    std::string error;
};

TEST_F(LaunchOptionsTest, SimulateAndScreenshotAreRead)
{
    const auto options = LaunchOptions::parse({ "--simulate", "--screenshot", "shot.png" }, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->simulate);
    EXPECT_EQ(options->screenshotFile, "shot.png");
}

TEST_F(LaunchOptionsTest, NoArgumentsMeanTheRealPedalAndTheWindow)
{
    const auto options = LaunchOptions::parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->simulate);
    EXPECT_FALSE(options->screenshotFile);
}

TEST_F(LaunchOptionsTest, ScreenshotWithoutItsFileIsRefused)
{
    EXPECT_FALSE(LaunchOptions::parse({ "--simulate", "--screenshot" }, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace calyra
