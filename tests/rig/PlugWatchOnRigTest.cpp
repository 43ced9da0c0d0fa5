#include "tests/rig/RigFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace calyra {
namespace {

using test::ProgramRun;

class PlugWatchOnRig : public test::RigFixture { };

// The program's plug watch (a libudev monitor on hidraw) hears the emulated
// pedal leave and come back, as it hears a real one on a musician's computer.
// umockdev sends a device's comings and goings only from a process under its
// preload library: ctest runs this case so (calyra_plug_watch_on_rig).
TEST_F(PlugWatchOnRig, ThePlugWatchHearsThePedalLeaveAndComeBack)
{
    const char* preloaded = std::getenv("LD_PRELOAD");
    if (preloaded == nullptr || std::strstr(preloaded, "umockdev") == nullptr)
        GTEST_SKIP() << "runs under umockdev's preload library only";
    test::EmulatedPedal& pedal = rig.plugIn();
    ProgramRun probe({ CALYRA_PLUG_WATCH_PROBE_PATH, "2" }, environment(), home.path.string());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(home.path / "watching") && probe.isRunning()
        && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(home.path / "watching"));

    pedal.unplug();
    pedal.plugIn();
    const ProgramRun::Result seen = probe.finish(std::chrono::seconds(12));

    EXPECT_EQ(seen.exitCode, 0) << seen.out << seen.err;
    EXPECT_EQ(seen.out, "left\narrived\n");
}

} // namespace
} // namespace calyra
