#include "tests/rig/RigFixture.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

using test::EmulatedPedal;
using test::ProgramRun;

class CommandsOnRig : public test::RigFixture { };

TEST_F(CommandsOnRig, InfoNamesThePedalInItsApplication)
{
    rig.plugIn();
    const ProgramRun::Result run = cli({ "info" });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "serial number: VL4821\nfirmware version: 2.1.4\nmode: application\n") << run.err;
}

TEST_F(CommandsOnRig, BackupSendsWhatTheSimulatedPathSends)
{
    const auto simulated = simulatedTrace({ "backup", "presets.bkp" });
    EmulatedPedal& pedal = rig.plugIn();
    const ProgramRun::Result run = cli({ "backup", "presets.bkp" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto real = pedal.nodeLog();
    ASSERT_EQ(real.size(), simulated.size());
    for (std::size_t i = 0; i < real.size(); ++i) {
        EXPECT_EQ(real[i].direction, simulated[i].direction) << "report " << i;
        EXPECT_EQ(real[i].bytes, simulated[i].bytes) << "report " << i;
    }
}

} // namespace
} // namespace calyra
