#include "eq/PresetRecord.h"
#include "tests/rig/RigFixture.h"
#include "tests/support/BackupFileBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PackageBytes.h"
#include "update/LibrarySamples.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace calyra {
namespace {

namespace fs = std::filesystem;
using test::EmulatedPedal;
using test::ProgramRun;

using Mode = PedalFirmware::Mode;

// One command as a user runs it against a pedal on the bus (or none).
// Request numbers count from the pedal's first request; a command that
// changes presets reads all 64 (192 requests after the 2 of identification)
// for its automatic backup first.
struct RigCase {
    const char* name;
    std::vector<std::string> words;
    int exitCode;
    // What the user reads, on standard output or error.
    std::vector<std::string> said;
    bool pedalAttached = true;
    Mode mode = Mode::application;
    // The pedal's fault words, as --sim-fault takes them.
    std::vector<std::string> faults = {};
    // Its arrivals on the bus: one more for each restart it came back from.
    long arrivals = 1;
};

void PrintTo(const RigCase& rigCase, std::ostream* os)
{
    *os << rigCase.name;
}

// What a user has at hand in the working folder: a backup, a preset record,
// a firmware package and the libraries under bin/.
class CommandsOnRig : public test::RigFixture, public ::testing::WithParamInterface<RigCase> {
protected:
    void SetUp() override
    {
        test::writeBytes(home.path / "presets.bkp", test::backupFileBytes(7));
        test::writeBytes(home.path / "record.bin", std::vector<std::uint8_t>(PresetRecord::size, 0x11));
        test::PackageBytes package = test::PackageBytes::newerThanTheSimulatedPedal();
        test::writeBytes(home.path / "package.fdt", package.bytes());
        ASSERT_TRUE(LibrarySamples::write(home.path / "bin"));
    }

    EmulatedPedal& plugIn(const RigCase& rigCase)
    {
        EmulatedPedal::Setup setup;
        setup.pedal = test::pedalOptions(rigCase.faults, rigCase.mode);
        return rig.plugIn(setup);
    }
};

TEST_P(CommandsOnRig, EndWithTheirExitCodeAndWords)
{
    const RigCase& rigCase = GetParam();
    EmulatedPedal* pedal = rigCase.pedalAttached ? &plugIn(rigCase) : nullptr;
    const ProgramRun::Result run = cli(rigCase.words);
    const std::string said = run.out + run.err;
    EXPECT_FALSE(run.timedOut);
    if (pedal != nullptr) {
        EXPECT_EQ(pedal->arrivalCount(), rigCase.arrivals);
    }
    EXPECT_EQ(run.exitCode, rigCase.exitCode) << said;
    for (const std::string& words : rigCase.said)
        EXPECT_NE(said.find(words), std::string::npos) << "missing: " << words << "\n" << said;
}

INSTANTIATE_TEST_SUITE_P(Rig, CommandsOnRig,
    ::testing::Values(RigCase { "info_in_the_application", { "info" }, 0, { "mode: application\n" } },
        RigCase { "info_in_the_bootloader", { "info" }, 0, { "mode: bootloader\n" }, true, Mode::bootloader },
        RigCase { "backup", { "backup", "copy.bkp" }, 0, { "Backup file succesfully created." } },
        RigCase { "restore", { "-y", "restore", "presets.bkp" }, 0, { "Restore completed." } },
        RigCase { "read_preset", { "read-preset", "5", "preset.bin" }, 0, { "Country Twang\n" } },
        RigCase { "write_preset", { "-y", "write-preset", "5", "record.bin", "--title", "RIG" }, 0,
            { "Write operation successful." } },
        RigCase { "swap", { "-y", "swap", "1", "2" }, 0, { "Swap operation of Preset 1 and Preset 2 successful." } },
        RigCase { "firmware_update", { "-y", "update", "package.fdt" }, 0, { "Firmware update completed." }, true,
            Mode::application, {}, 3 },
        RigCase { "library_update", { "-y", "library-update" }, 0, { "Library update complete." }, true,
            Mode::application, {}, 2 },
        RigCase { "factory_reset", { "-y", "factory-reset" }, 0, { "Factory reset completed." } },
        RigCase { "no_pedal", { "info" }, 2, { "Pedal is not found." }, false },
        RigCase { "a_pedal_that_never_answers", { "info" }, 2, { "Pedal was found, but unresponsive." }, true,
            Mode::application, { "timeout@1" } },
        RigCase { "crc_errors_retried", { "-v", "info" }, 0, { "Error detected, retrying...\n", "mode: application" },
            true, Mode::application, { "crc:2" } },
        RigCase { "unplugged_in_a_read", { "backup", "copy.bkp" }, 2,
            { "Backup operation failed, check USB connection." }, true, Mode::application, { "unplug-after@40" } },
        RigCase { "unplugged_in_a_write", { "-y", "restore", "presets.bkp" }, 2,
            { "Restore operation failed, check the USB connection and try again.", "18 of 64 written" }, true,
            Mode::application, { "unplug@250" } },
        RigCase { "unplugged_in_the_flash_writes_of_an_update", { "-y", "update", "package.fdt" }, 2,
            { "firmware update: block A: write" }, true, Mode::application, { "unplug@200" }, 2 }),
    [](const ::testing::TestParamInfo<RigCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(CommandsOnRig, FindThePedalAgainOncePluggedBackIn)
{
    EmulatedPedal& pedal = rig.plugIn();
    pedal.unplug();
    EXPECT_EQ(cli({ "info" }).exitCode, 2);
    pedal.plugIn();
    const ProgramRun::Result run = cli({ "info" });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("mode: application"), std::string::npos) << run.out;
}

// The rig holds several pedals, each at its own node and USB port with its
// own serial number; one in its bootloader gives no USB serial number.
TEST_F(CommandsOnRig, TheRigHoldsPedalsOfTheirOwn)
{
    EmulatedPedal::Setup first;
    first.pedal.serialNumber = PedalMemory::SerialNumber { 'V', 'L', '0', '0', '0', '1' };
    EmulatedPedal::Setup second;
    second.slot = 1;
    second.pedal.startMode = Mode::bootloader;
    second.pedal.serialNumber = PedalMemory::SerialNumber { 'V', 'L', '0', '0', '0', '2' };
    rig.plugIn(first);
    EmulatedPedal& inBootloader = rig.plugIn(second);

    const fs::path usb = rig.root() / "sys/devices/pci0000:00/0000:00:14.0/usb1";
    std::string serial;
    std::ifstream(usb / "1-1/serial") >> serial;
    EXPECT_EQ(serial, "VL0001");
    EXPECT_FALSE(fs::exists(usb / "1-2/serial"));
    EXPECT_TRUE(fs::exists(rig.root() / "dev/hidraw0"));
    EXPECT_TRUE(fs::exists(rig.root() / "dev/hidraw1"));

    inBootloader.unplug();
    EXPECT_FALSE(fs::exists(rig.root() / "dev/hidraw1"));
    EXPECT_TRUE(fs::exists(rig.root() / "dev/hidraw0"));
    inBootloader.plugIn();
    EXPECT_TRUE(fs::exists(rig.root() / "dev/hidraw1"));
}

// The simulated path and the real path send the same requests and meet the
// same replies, report for report.
class SameReportsOnRig : public CommandsOnRig { };

TEST_P(SameReportsOnRig, AsTheSimulatedPath)
{
    const RigCase& rigCase = GetParam();
    const auto simulated = simulatedTrace(rigCase.words);
    EmulatedPedal& pedal = plugIn(rigCase);
    const ProgramRun::Result run = cli(rigCase.words);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto real = pedal.nodeLog();
    ASSERT_EQ(real.size(), simulated.size());
    for (std::size_t i = 0; i < real.size(); ++i) {
        EXPECT_EQ(real[i].direction, simulated[i].direction) << "report " << i;
        EXPECT_EQ(real[i].bytes, simulated[i].bytes) << "report " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rig, SameReportsOnRig,
    ::testing::Values(RigCase { "backup", { "backup", "copy.bkp" }, 0, {} },
        RigCase { "restore", { "-y", "restore", "presets.bkp" }, 0, {} },
        RigCase { "firmware_update", { "-y", "update", "package.fdt" }, 0, {} }),
    [](const ::testing::TestParamInfo<RigCase>& caseInfo) { return std::string(caseInfo.param.name); });

// The link's diagnostic lines (-v) of a failure, on the real path and the
// simulated one side by side: the same lines, the USB stack's cause only
// where it names one (hidapi says "Success" after a read that timed out).
struct DiagnosticCase {
    const char* name;
    std::vector<std::string> faults;
    // The lines after the failing request's own.
    std::string cause;
};

void PrintTo(const DiagnosticCase& diagnosticCase, std::ostream* os)
{
    *os << diagnosticCase.name;
}

// Standard error without the status log's times of day.
std::string withoutTimes(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"(\[\d\d:\d\d:\d\d\] ?:)"), "[time]:");
}

class DiagnosticsOnRig : public test::RigFixture, public ::testing::WithParamInterface<DiagnosticCase> { };

TEST_P(DiagnosticsOnRig, AreTheSimulatedPathsLines)
{
    const DiagnosticCase& diagnosticCase = GetParam();
    const std::vector<std::string> words = { "-v", "info" };
    const ProgramRun::Result simulatedRun = simulated(words, diagnosticCase.faults);
    EmulatedPedal::Setup setup;
    setup.pedal = test::pedalOptions(diagnosticCase.faults);
    rig.plugIn(setup);
    const ProgramRun::Result real = cli(words);

    EXPECT_EQ(real.exitCode, 2);
    EXPECT_EQ(simulatedRun.exitCode, 2);
    EXPECT_EQ(withoutTimes(real.err), withoutTimes(simulatedRun.err));
    EXPECT_NE(real.err.find(diagnosticCase.cause), std::string::npos) << real.err;
    EXPECT_EQ(real.err.find("Success"), std::string::npos) << real.err;
}

// Request 1 asks for the firmware version, whose failure prints the cause.
INSTANTIATE_TEST_SUITE_P(Rig, DiagnosticsOnRig,
    ::testing::Values(DiagnosticCase { "no_reply", { "timeout@1" },
                          "Receiving firmware version FAILED or timeout.\nReceiving pedal info data" },
        DiagnosticCase { "write_to_a_pedal_gone", { "unplug@1" }, "FAILED.\nNo such device\n" },
        DiagnosticCase { "read_from_a_pedal_gone", { "unplug-after@1" },
            "Receiving firmware version FAILED or timeout.\nInput/output error\n" }),
    [](const ::testing::TestParamInfo<DiagnosticCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Without the udev rule the node is root's alone: a user who is not root
// finds the pedal but cannot open it, and is told why and what to do.
TEST_F(CommandsOnRig, TellAUserWithoutRightsToTheNodeWhyAndWhatToDo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start calyra-cli as another user";
    EmulatedPedal& pedal = rig.plugIn();
    pedal.setNodeMode(0600);
    rig.openToEveryone();
    const ProgramRun::Result run
        = cli({ "-v", "info" }, { "/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups" });
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("Can't connect to pedal."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("udev rule"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Failed to open a device with path '/dev/hidraw0': Permission denied\n"), std::string::npos)
        << run.err;
}

} // namespace
} // namespace calyra
