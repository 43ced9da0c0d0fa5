#include "session/PedalSession.h"

#include "presets/PresetTitleText.h"
#include "sim/SimulatedPedal.h"
#include "tests/support/FixedClock.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/PresetNumbers.h"
#include "tests/support/RecordingDiagnostics.h"
#include "tests/support/RecordingReporter.h"
#include "tests/support/RecordingRestartWaiter.h"

#include <gtest/gtest.h>

#include <memory>

namespace calyra {
namespace {

// Keeps the simulated restarts short. The waiter below is built with three times this value, 60,
// so that its limit lies well above one restart.
constexpr int restartDelayMs = 20;

class PedalSessionTest : public ::testing::Test {
protected:
    // Creates the simulator first, because the session is built on it and goes on talking to that
    // same object. A test that needs other options has to repeat both steps in this order.
    void startPedal(PedalFirmware::Mode mode = PedalFirmware::Mode::application)
    {
        SimulatedPedal::Options options;
        options.startMode = mode;
        options.bootloaderRestartDelayMs = restartDelayMs;
        options.applicationRestartDelayMs = restartDelayMs;
        simulator = std::make_unique<SimulatedPedal>(std::move(options));
        session = std::make_unique<PedalSession>(PedalSession::Services { *simulator, diagnostics, reporter, clock });
        session->pedal().link.setProgressSink(&reporter);
    }

    test::RecordingDiagnostics diagnostics;
    test::RecordingReporter reporter;
    test::FixedClock clock;
    test::RecordingRestartWaiter waiter { 3 * restartDelayMs };
    std::unique_ptr<SimulatedPedal> simulator;
    // Declared last and so destroyed first, while the simulator, the clock and the recorders it
    // was given still exist.
    std::unique_ptr<PedalSession> session;
};

TEST_F(PedalSessionTest, AConnectionKeepsTheIdentityAndThePresetTitles)
{
    startPedal();
    const ConnectionOutcome outcome = session->connect(ConnectionFlow::Trigger::automatic);
    ASSERT_EQ(outcome.kind, ConnectionOutcome::Kind::application);
    EXPECT_STREQ(session->identity().serialNumber.data(), outcome.info.serialNumber.data());
    EXPECT_EQ(session->restartState(), RestartState::idle);
    // Title 0 is compared along three ways: out of the image of all presets, out of the pedal's
    // own memory, and out of the separate read of the first preset. A wrong offset in the large
    // image would show up as a difference here.
    const TitleBytes firstTitle
        = PresetTitleText::at(session->presetsRead().data() + PresetImageLayout::readAllTitleOffset(0));
    EXPECT_EQ(firstTitle, TitleBytes(simulator->memorySnapshot().title(0)));
    EXPECT_EQ(PresetTitleText::ofOnePreset(session->firstPresetRead()), firstTitle);
}

// Shows the order an update needs: open a package, enter the bootloader, program, then reconnect.
// There is no connect call first, since enterBootloader reaches the pedal by itself.
TEST_F(PedalSessionTest, TheWholeUpdateWalksTheRestartSequenceWithItsWaits)
{
    startPedal();
    const test::PackageFile package(test::PackageBytes().bytes());
    ASSERT_TRUE(session->openPackage(package.path(), browsedPackage).succeeded());

    ASSERT_TRUE(session->enterBootloader(waiter).succeeded());
    EXPECT_EQ(session->restartState(), RestartState::inBootloader);
    EXPECT_EQ(simulator->mode(), PedalFirmware::Mode::bootloader);

    ASSERT_EQ(session->updateFirmware().statusNow(), Status::ok);
    // Programming ends with the pedal restarting, so the session is not idle again until the
    // reconnect has found the application.
    EXPECT_EQ(session->restartState(), RestartState::waitingForApplication);
    const ConnectionOutcome after = session->reconnectAfterRestart(waiter);

    EXPECT_EQ(after.kind, ConnectionOutcome::Kind::application);
    EXPECT_EQ(session->restartState(), RestartState::idle);
    // The first wait comes before looking for the bootloader and the second before looking for the
    // new application. Comparing the whole list also rules out an extra wait. These are the
    // lengths the session asks for, not the 20 ms the simulator takes.
    EXPECT_EQ(waiter.waitsMs, (std::vector<int> { 3000, 2500 }));
    EXPECT_EQ(after.info.firmwareMajor, 1);
    EXPECT_EQ(after.info.firmwareMinor, 0);
    EXPECT_EQ(after.info.firmwarePatch, 3);
}

// A cable pulled out and plugged back in leaves the old handle dead: the
// operation that meets it fails and closes it, and the next operation the
// user starts opens the pedal again first instead of failing again and again.
TEST_F(PedalSessionTest, AHandleATransportFailureClosedIsOpenedAgainByTheNextOperation)
{
    startPedal();
    ASSERT_EQ(session->connect(ConnectionFlow::Trigger::automatic).kind, ConnectionOutcome::Kind::application);
    simulator->unplug();
    simulator->plugIn();
    OnePresetImage image {};

    // The session cannot tell yet that its handle is dead, so this call changes nothing and the
    // read below is the one that fails.
    session->beginOperation();
    EXPECT_EQ(session->readPreset(4, image).statusNow(), Status::transportFailure);
    EXPECT_FALSE(session->pedal().link.isOpen());
    EXPECT_EQ(diagnostics.count("The pedal's handle is closed after a transport failure; the next operation opens "
                                "the pedal again.\n"),
        1);

    session->beginOperation();
    EXPECT_TRUE(session->readPreset(4, image).succeeded());
    // One opening belongs to the connect at the start and one to the second beginOperation. A
    // third would mean that the first beginOperation had already reopened the pedal.
    EXPECT_EQ(diagnostics.count("VID 4D8 / PID E6AD is opened.\n"), 2);
}

// The read ends with the same status as one on a dead handle, yet the link stays open. The status
// alone therefore does not tell whether the pedal must be opened again.
TEST_F(PedalSessionTest, AReplyThatTimesOutLeavesTheHandleOpen)
{
    SimulatedPedal::Options options;
    // The fault has to be in the options before the simulator is built from them, which is why
    // startPedal is not used here.
    options.faults.addWord("timeout@3");
    simulator = std::make_unique<SimulatedPedal>(std::move(options));
    session = std::make_unique<PedalSession>(PedalSession::Services { *simulator, diagnostics, reporter, clock });
    ASSERT_EQ(session->identify().kind, ConnectionOutcome::Kind::application);
    OnePresetImage image {};
    EXPECT_EQ(session->readPreset(4, image).statusNow(), Status::transportFailure);
    EXPECT_TRUE(session->pedal().link.isOpen());
}

TEST_F(PedalSessionTest, APedalAlreadyInItsBootloaderIsNotAskedToRestart)
{
    startPedal(PedalFirmware::Mode::bootloader);
    ASSERT_TRUE(session->enterBootloader(waiter).succeeded());
    EXPECT_TRUE(waiter.waitsMs.empty());
    EXPECT_TRUE(reporter.logged("[09:05:03]:  [Bootloader] Ready.\n"));
}

TEST_F(PedalSessionTest, NothingIsProgrammedWithoutAnOpenedPackage)
{
    startPedal(PedalFirmware::Mode::bootloader);
    ASSERT_TRUE(session->enterBootloader(waiter).succeeded());
    // Entering the bootloader has caused traffic of its own. Without this the check for no
    // requests would fail for the wrong reason.
    simulator->clearTraffic();
    const test::PackageFile notAPackage({ 'x' });
    session->openPackage(notAPackage.path(), browsedPackage);

    EXPECT_EQ(session->updateFirmware().statusNow(), Status::refused);
    EXPECT_TRUE(simulator->receivedRequests().empty());
    // The refusal leaves the restart state alone, so the pedal is still known to be in its
    // bootloader.
    EXPECT_EQ(session->restartState(), RestartState::inBootloader);
}

TEST_F(PedalSessionTest, APresetOutsideZeroToSixtyThreeIsRefusedUnsent)
{
    startPedal();
    session->connect(ConnectionFlow::Trigger::automatic);
    simulator->clearTraffic();
    OnePresetImage image {};
    for (const int preset : test::presetsOutOfRange) {
        EXPECT_EQ(session->readPreset(preset, image).statusNow(), Status::refused) << preset;
    }
    // Has to come before the valid read below, which does send requests. That last read shows that
    // the range caused the refusals and not a session unable to read.
    EXPECT_TRUE(simulator->receivedRequests().empty());
    EXPECT_EQ(session->readPreset(test::lastPreset, image).statusNow(), Status::ok);
}

TEST_F(PedalSessionTest, AFailedPresetReadCarriesItsStatusAndPreset)
{
    startPedal();
    session->connect(ConnectionFlow::Trigger::automatic);
    simulator->close();
    OnePresetImage image {};
    const Outcome read = session->readPreset(4, image);
    EXPECT_EQ(read.statusNow(), Status::transportFailure);
    // Presets are counted from 0 in calls and from 1 in words for the user, so index 4 is reported
    // as preset 5.
    EXPECT_EQ(read.context(), "reading preset 5");
}

// With a backup file in the pedal's place, the restart into the bootloader
// that firmware and library updates begin with is refused in the user's
// words before a report is sent.
TEST_F(PedalSessionTest, AStandInRefusesTheBootloaderRequestUnsent)
{
    startPedal();
    session->connect(ConnectionFlow::Trigger::automatic);
    // The second text is the one the refusal must carry, both as the context of the outcome and in
    // the message box.
    session->standIn({ "pedal.bkp", "Only the pedal itself can do this.", "pedal.bkp" });
    simulator->clearTraffic();

    const Outcome requested = session->requestBootloader();
    EXPECT_EQ(requested.statusNow(), Status::refused);
    EXPECT_EQ(requested.context(), "Only the pedal itself can do this.");
    EXPECT_TRUE(simulator->receivedRequests().empty());
    // A refused request must not start the restart sequence, or the session would be waiting for a
    // bootloader that never comes.
    EXPECT_EQ(session->restartState(), RestartState::idle);
    // Stops the test when no box was shown, because back() on an empty container is undefined.
    ASSERT_FALSE(reporter.boxes.empty());
    EXPECT_EQ(reporter.boxes.back(), "Only the pedal itself can do this.");
}

} // namespace
} // namespace calyra
