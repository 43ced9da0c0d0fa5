#include "tests/cli/CliRunner.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/ScratchHome.h"
#include "tests/support/TemporaryFolder.h"
#include "update/LibrarySamples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

namespace fs = std::filesystem;

// A run of `update` or `library-update` against the simulated pedal, which
// starts in its application. With the package of 300/100/100/100 bytes the
// requests go: 1 identifies, 2 asks for the bootloader, 3 identifies again;
// 4 erases Block A, 5 to 13 write it, 14 to 21 read it back; 22 to 33 erase
// and write the DSP images, 34 records the version, 35 lets the pedal
// restart. A library update erases phase 1 with request 4 and writes from 5 on.
struct UpdateRun {
    const char* name;
    std::vector<std::string> words;
    int exitCode;
    // The words on standard error that name the step that failed.
    const char* said;
};

void PrintTo(const UpdateRun& run, std::ostream* os)
{
    *os << run.name;
}

class UpdateCommands : public ::testing::TestWithParam<UpdateRun> {
protected:
    void SetUp() override
    {
        test::PackageBytes package = test::PackageBytes::newerThanTheSimulatedPedal();
        package.mcuImage = test::PackageBytes::pattern(300, 1);
        package.dspBootloader = test::PackageBytes::pattern(100, 2);
        package.dspFirmware1 = test::PackageBytes::pattern(100, 3);
        package.dspFirmware2 = test::PackageBytes::pattern(100, 4);
        packageFile = std::make_unique<test::PackageFile>(package.bytes());
        ASSERT_TRUE(LibrarySamples::write(folder.path / "bin"));
        // The library files are taken from "bin" under the working folder.
        workingFolder = fs::current_path();
        fs::current_path(folder.path);
    }
    void TearDown() override { fs::current_path(workingFolder); }

    std::vector<std::string> words() const
    {
        std::vector<std::string> words = GetParam().words;
        for (std::string& word : words)
            if (word == "PACKAGE")
                word = packageFile->path().string();
        return words;
    }

    test::TemporaryFolder folder;
    std::unique_ptr<test::PackageFile> packageFile;
    fs::path workingFolder;
};

TEST_P(UpdateCommands, EndWithTheExitCodeOfTheirStatusAndNameTheStep)
{
    test::CapturedStandardError errors;
    const test::CliRun run = test::runCli(words());
    const std::string said = errors.release();

    EXPECT_EQ(run.exitCode, GetParam().exitCode) << said;
    EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
    EXPECT_EQ(said.find("Firmware update completed."), std::string::npos) << said;
    // Standard output names the automatic backup only, never an answer.
    EXPECT_EQ(run.out.find("mode:"), std::string::npos) << run.out;
}

// Request numbers count the 192 reads of the automatic backup before the job.
INSTANTIATE_TEST_SUITE_P(CliApp, UpdateCommands,
    ::testing::Values(
        UpdateRun { "update_cable_cut_in_block_a", { "--simulate", "--sim-fault", "timeout@202", "update", "PACKAGE" },
            2, "calyra-cli: firmware update: block A: write\n" },
        UpdateRun { "update_verification_mismatch", { "--simulate", "--sim-fault", "crc:1@208", "update", "PACKAGE" },
            1, "calyra-cli: firmware update: block A: verify\n" },
        UpdateRun { "update_left_in_the_bootloader_by_the_final_restart",
            { "--simulate", "--sim-fault", "short-write@228", "update", "PACKAGE" }, 2,
            "calyra-cli: firmware update: the pedal is still in its bootloader after its restart\n" },
        UpdateRun { "library_update_cable_cut_in_phase_1",
            { "--simulate", "--sim-fault", "timeout@198", "library-update" }, 2,
            "calyra-cli: library update: phase 1: write\n" }),
    [](const ::testing::TestParamInfo<UpdateRun>& caseInfo) { return std::string(caseInfo.param.name); });

// A package older than the pedal's firmware, or the same, is refused unless
// the user allows that step in words of its own; nothing is asked of the pedal.
struct VersionStepRun {
    const char* name;
    std::uint8_t versionByte1, versionByte2;
    std::vector<std::string> options;
    int exitCode;
    const char* said;
};

void PrintTo(const VersionStepRun& run, std::ostream* os)
{
    *os << run.name;
}

class UpdateVersionSteps : public ::testing::TestWithParam<VersionStepRun> { };

TEST_P(UpdateVersionSteps, AStepBackOrInPlaceNeedsItsOwnOption)
{
    const VersionStepRun& c = GetParam();
    test::PackageBytes package;
    package.versionByte1 = c.versionByte1;
    package.versionByte2 = c.versionByte2;
    const test::PackageFile file(package.bytes());
    std::vector<std::string> words { "--simulate", "-y", "update", file.path().string() };
    words.insert(words.end(), c.options.begin(), c.options.end());

    test::CapturedStandardError errors;
    const test::CliRun run = test::runCli(words);
    const std::string said = errors.release();

    EXPECT_EQ(run.exitCode, c.exitCode) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(CliApp, UpdateVersionSteps,
    ::testing::Values(
        VersionStepRun { "older_refused", 0x10, 4, {}, 64,
            " holds firmware 1.0.4, older than the 2.1.4 the pedal runs; --allow-older goes back to it\n" },
        VersionStepRun { "older_refused_with_reinstall_only", 0x10, 4, { "--allow-reinstall" }, 64,
            "--allow-older goes back to it\n" },
        VersionStepRun { "same_refused", 0x21, 4, { "--allow-older" }, 64,
            " holds firmware 2.1.4, the one the pedal runs already; --allow-reinstall writes it again\n" },
        VersionStepRun { "older_allowed", 0x10, 4, { "--allow-older" }, 0, "Firmware update completed." },
        VersionStepRun { "same_allowed", 0x21, 4, { "--allow-reinstall" }, 0, "Firmware update completed." },
        VersionStepRun { "newer_needs_no_option", 0x21, 5, {}, 0, "Firmware update completed." },
        VersionStepRun { "unknown_option", 0x21, 5, { "--allow-anything" }, 64,
            "update takes FILE [--allow-older] [--allow-reinstall]" }),
    [](const ::testing::TestParamInfo<VersionStepRun>& caseInfo) { return std::string(caseInfo.param.name); });

// Each phase of an update is named for what it does: the read for the
// automatic backup, and each image of Block B, whose bars each run from 0 to
// 100 under their own words.
TEST(UpdateProgress, EachPhaseIsNamedForWhatItDoes)
{
    test::ScratchHome home;
    test::PackageBytes package = test::PackageBytes::newerThanTheSimulatedPedal();
    package.mcuImage = test::PackageBytes::pattern(300, 1);
    package.dspBootloader = test::PackageBytes::pattern(8000, 2);
    package.dspFirmware1 = test::PackageBytes::pattern(8000, 3);
    package.dspFirmware2 = test::PackageBytes::pattern(100, 4);
    const test::PackageFile packageFile(package.bytes());

    test::CapturedStandardError errors;
    const test::CliRun run = test::runCli({ "--simulate", "-y", "update", packageFile.path().string() });
    const std::string said = errors.release();

    ASSERT_EQ(run.exitCode, 0) << said;
    for (const char* line :
        { "Reading presets for the automatic backup 50%\n", "Updating firmware (Block B: DSP bootloader) 100%\n",
            "Updating firmware (Block B: DSP firmware) 50%\n", "Updating firmware (Block B: DSP firmware) 100%\n" })
        EXPECT_NE(said.find(line), std::string::npos) << line << " in " << said;
    EXPECT_EQ(said.find("Ready "), std::string::npos) << said;
}

} // namespace
} // namespace calyra
