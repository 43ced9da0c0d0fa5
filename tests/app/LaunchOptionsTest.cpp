/*
 * Checks how command-line arguments turn into launch options. Each test hands a list of arguments
 * to parse, or to answerWithoutWindow, and looks at the result; a refused list gives an empty
 * result and leaves its reason in the fixture's error string.
 */
#include "app/LaunchOptions.h"
#include "tests/support/EnvironmentChange.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

class LaunchOptionsTest : public ::testing::Test {
protected:
    // A CALYRA_PEDAL set in the shell that runs the tests would otherwise reach parse and could
    // switch the simulation on.
    void SetUp() override { environment.unset("CALYRA_PEDAL"); }
    test::EnvironmentChange environment;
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
    // The option is the last argument, so no file name follows it.
    EXPECT_FALSE(LaunchOptions::parse({ "--simulate", "--screenshot" }, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(LaunchOptionsTest, ABackupFileStandsInForThePedalEvenWhenTheEnvironmentAsksForTheSimulation)
{
    // With the variable set, simulate staying false below shows that the backup file outranks the
    // environment.
    environment.set("CALYRA_PEDAL", "sim");
    const auto options = LaunchOptions::parse({ "--backup-file", "presets.bkp" }, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->backupFile, "presets.bkp");
    EXPECT_FALSE(options->simulate);
    EXPECT_FALSE(LaunchOptions::parse({ "--backup-file" }, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(LaunchOptionsTest, HelpAndVersionAreAnsweredWithoutTheWindow)
{
    EXPECT_EQ(LaunchOptions::answerWithoutWindow({ "-h" }), LaunchOptions::usage());
    EXPECT_EQ(LaunchOptions::answerWithoutWindow({ "--simulate", "--help" }), LaunchOptions::usage());
    // rfind from position 0 can match only at the very start, so this tests the prefix and leaves
    // the version open.
    EXPECT_EQ(LaunchOptions::answerWithoutWindow({ "--version" })->rfind("calyra ", 0), 0u);
    EXPECT_FALSE(LaunchOptions::answerWithoutWindow({ "--simulate" }));
}

TEST_F(LaunchOptionsTest, EditorOpensTheEditorFace)
{
    const auto options = LaunchOptions::parse({ "--simulate", "--editor" }, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->editor);
    EXPECT_FALSE(LaunchOptions::parse({ "--simulate" }, error)->editor);
}

} // namespace
} // namespace calyra
