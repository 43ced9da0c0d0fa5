/*
 * Runs the command-line program against two emulated pedals on one rig and checks how a command
 * finds its pedal: by serial number, by device path, or not at all when neither is given. The
 * fixture plugs both pedals in before each test, and the test then runs the program once in the
 * home folder. Its exit code and output tell what the program did, while the emulated pedals'
 * request counts and memory show that a pedal not chosen was left alone.
 */
#include "tests/rig/RigFixture.h"
#include "tests/support/PackageBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace calyra {
namespace {

using test::EmulatedPedal;
using test::ProgramRun;
using Mode = PedalFirmware::Mode;

// A stereo rig's two pedals on one computer: the stage pedal at
// /dev/hidraw0 and the spare, in its bootloader, at /dev/hidraw1, which
// carries no serial number until it is opened.
class TwoPedalsOnRig : public test::RigFixture {
protected:
    // The package goes into the home folder because cli() runs there, so a test can name it as
    // plain "package.fdt".
    void SetUp() override
    {
        const std::vector<std::uint8_t> package = test::PackageBytes::newerThanTheSimulatedPedal().bytes();
        std::ofstream(home.path / "package.fdt", std::ios::binary)
            .write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
    }

    // Takes exactly six characters of `serial`, without its terminator; a shorter string would be
    // read past its end.
    static EmulatedPedal::Setup pedalAt(int slot, const char* serial, Mode mode)
    {
        EmulatedPedal::Setup setup;
        setup.slot = slot;
        setup.pedal.startMode = mode;
        setup.pedal.serialNumber
            = PedalMemory::SerialNumber { serial[0], serial[1], serial[2], serial[3], serial[4], serial[5] };
        return setup;
    }

    static std::string said(const ProgramRun::Result& run) { return run.out + run.err; }

    // The base class builds its rig before these members, so plugging in from their initialisers
    // is valid, and both pedals are attached before SetUp runs.
    EmulatedPedal& stage = rig.plugIn(pedalAt(0, "VL4821", Mode::application));
    EmulatedPedal& spare = rig.plugIn(pedalAt(1, "VL5007", Mode::bootloader));
};

TEST_F(TwoPedalsOnRig, AreListedTheOneInItsBootloaderByPathAndMode)
{
    const ProgramRun::Result run = cli({ "pedals" });
    EXPECT_EQ(run.exitCode, 0) << said(run);
    EXPECT_NE(run.out.find("VL4821    application    2.1.4     /dev/hidraw0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("-         bootloader     2.1.4     /dev/hidraw1\n"), std::string::npos) << run.out;
}

TEST_F(TwoPedalsOnRig, AreNeverChangedByACommandThatNamedNone)
{
    // Memory counts presets from zero: titles 0 and 1 are those of presets 1 and 2, which the swap
    // names.
    const PedalMemory stageBefore = stage.pedal().memorySnapshot();
    const ProgramRun::Result run = cli({ "-y", "swap", "1", "2" });
    EXPECT_EQ(run.exitCode, 64) << said(run);
    EXPECT_NE(run.err.find("2 pedals are attached; name the one to talk to with --serial S"), std::string::npos)
        << run.err;
    EXPECT_EQ(stage.pedal().memorySnapshot().title(0), stageBefore.title(0));
    EXPECT_EQ(stage.pedal().memorySnapshot().title(1), stageBefore.title(1));
}

TEST_F(TwoPedalsOnRig, TheOneChosenBySerialIsUpdatedThroughBothRestartsAndTheOtherHearsNothing)
{
    const ProgramRun::Result run = cli({ "-y", "--serial", "VL4821", "update", "package.fdt" });
    EXPECT_EQ(run.exitCode, 0) << said(run);
    EXPECT_NE(run.err.find("Firmware update completed."), std::string::npos) << run.err;
    // Zero requests is stricter than an unchanged memory: even a harmless query to the spare, say
    // while looking for VL4821, would fail here.
    EXPECT_EQ(spare.pedal().requestCount(), 0);
    EXPECT_EQ(spare.pedal().mode(), Mode::bootloader);
}

TEST_F(TwoPedalsOnRig, TheOneInItsBootloaderIsChosenByItsPath)
{
    const ProgramRun::Result run = cli({ "--serial", "/dev/hidraw1", "info" });
    EXPECT_EQ(run.exitCode, 0) << said(run);
    // The listing shows a dash for this pedal, but info opens it and so can print its serial
    // number.
    EXPECT_NE(run.out.find("serial number: VL5007\nfirmware version: 2.1.4\nmode: bootloader\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(stage.pedal().requestCount(), 0);
}

} // namespace
} // namespace calyra
