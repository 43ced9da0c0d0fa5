#include "device/PresetImageLayout.h"
#include "tests/rig/RigFixture.h"

// X11's headers define Status, a name of the program's own: they come last.
#include "tests/rig/ProgramWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace calyra {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::EmulatedPedal;
using test::ProgramRun;

constexpr const char* windowTitle = "Velmora Firmware Updater " CALYRA_VERSION;
// The firmware-updater face and its "Start Firmware Update" button, centred.
constexpr int faceHeightPx = 355;
constexpr int startUpdateCentreX = 380;
constexpr int startUpdateCentreY = 165;
// The question's "OK", left of its centre above its foot.
constexpr int okLeftOfCentrePx = 52;
constexpr int answersAboveFootPx = 29;

class WindowOnRig : public test::RigFixture {
protected:
    std::vector<std::string> window(std::vector<std::string> words) const
    {
        std::vector<std::string> command = { CALYRA_WINDOW_PATH };
        command.insert(command.end(), words.begin(), words.end());
        return command;
    }

    // Clicks "Start Firmware Update" and says OK to the question whether to
    // restart the pedal in its bootloader.
    static void startFirmwareUpdate(test::ProgramWindow& desktop, Window shown)
    {
        desktop.click(shown, startUpdateCentreX, startUpdateCentreY, faceHeightPx);
        std::optional<Window> question;
        ASSERT_TRUE(test::waitFor([&] { return (question = desktop.besides(shown)).has_value(); }, 10s));
        // "OK" is the first of the two answers centred at the question's foot.
        const test::ProgramWindow::Size size = desktop.size(*question);
        desktop.click(*question, size.width / 2 - okLeftOfCentrePx, size.height - answersAboveFootPx, size.height);
        ASSERT_TRUE(test::waitFor([&] { return desktop.besides(shown) != question; }, 10s));
    }

    // True once the window's connection is over: the pedal was asked for
    // its identity, then for each preset's two halves and title, then for
    // preset 1 once more, and the last reply was read.
    static bool connectionIsOver(const EmulatedPedal& pedal)
    {
        constexpr std::size_t connectionRequests = 1 + PresetImageLayout::presetCount * 3 + 3;
        const std::vector<EmulatedPedal::NodeReport> log = pedal.nodeLog();
        const auto requests = static_cast<std::size_t>(std::count_if(
            log.begin(), log.end(), [](const EmulatedPedal::NodeReport& report) { return report.direction == 'W'; }));
        return requests >= connectionRequests && log.back().direction == 'R';
    }
};

TEST_F(WindowOnRig, TheScreenshotShowsThePedalConnected)
{
    rig.plugIn();
    const fs::path shot = home.path / "shot.png";
    const ProgramRun::Result run
        = ProgramRun::run(window({ "--screenshot", shot.string() }), environment(), home.path.string());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Connection OK. Presets read OK."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[Application] Ready."), std::string::npos) << run.out;
    EXPECT_GT(fs::file_size(shot), 1000u);
}

// The cable pulled out and plugged back in while the window is connected:
// the first operation meets the dead handle and fails, and closes it; the
// next one opens the pedal again and reaches it.
TEST_F(WindowOnRig, AnOperationAfterAReplugReachesThePedalAgain)
{
    test::ProgramWindow desktop;
    if (!desktop.hasDisplay())
        GTEST_SKIP() << "no X display";
    EmulatedPedal& pedal = rig.plugIn();
    // -v: the window's diagnostic lines, where closing the handle is said.
    ProgramRun program(window({ "-v" }), environment(), home.path.string());
    std::optional<Window> shown;
    ASSERT_TRUE(test::waitFor([&] { return (shown = desktop.titled(windowTitle)).has_value(); }, 20s));
    ASSERT_TRUE(test::waitFor([&] { return connectionIsOver(pedal); }, 20s));

    pedal.unplug();
    pedal.plugIn();
    // The automatic backup before the restart could not read the presets
    // through the dead handle: the window asks whether to go on without it.
    startFirmwareUpdate(desktop, *shown);
    std::optional<Window> question;
    ASSERT_TRUE(test::waitFor([&] { return (question = desktop.besides(*shown)).has_value(); }, 10s));
    desktop.pressKey(XK_Escape);
    ASSERT_TRUE(test::waitFor([&] { return !desktop.besides(*shown).has_value(); }, 10s));
    EXPECT_EQ(pedal.pedal().mode(), PedalFirmware::Mode::application);

    startFirmwareUpdate(desktop, *shown);
    EXPECT_TRUE(test::waitFor([&] { return pedal.pedal().mode() == PedalFirmware::Mode::bootloader; }, 15s))
        << "the pedal was not asked to restart in its bootloader";
    const ProgramRun::Result run = program.stop(10s);
    EXPECT_NE(run.err.find("The pedal's handle is closed after a transport failure"), std::string::npos) << run.err;
}

} // namespace
} // namespace calyra
