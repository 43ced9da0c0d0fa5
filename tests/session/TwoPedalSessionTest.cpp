/*
 * Runs a PedalSession on a bus with two simulated pedals, to show that it works with the right
 * one. The tests compare the serial number the session identified with the request counts of the
 * pedals, so a message to the wrong pedal is noticed even when the outcome looks right. They cover
 * a pedal chosen by serial number, a choice that becomes unclear during a restart, and no choice
 * at all.
 */
#include "session/PedalSession.h"

#include "device/PedalProtocol.h"
#include "tests/support/FixedClock.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/RecordingDiagnostics.h"
#include "tests/support/RecordingReporter.h"
#include "tests/support/RecordingRestartWaiter.h"
#include "tests/support/TwoPedalBus.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace calyra {
namespace {

class TwoPedalSession : public ::testing::Test {
protected:
    TwoPedalSession() { session.pedal().link.setProgressSink(&reporter); }

    std::string identifiedSerial() const { return session.identity().serialNumber.data(); }

    test::TwoPedalBus pedals;
    test::RecordingDiagnostics diagnostics;
    test::RecordingReporter reporter;
    test::FixedClock clock;
    test::RecordingRestartWaiter waiter { 3 * test::TwoPedalBus::restartDelayMs };
    // Initialised from the members above it, so it has to stay below them. The constructor body
    // can already use it, since members are built before the body runs.
    PedalSession session { PedalSession::Services { pedals.bus, diagnostics, reporter, clock } };
};

TEST_F(TwoPedalSession, TheSpareChosenBySerialIsUpdatedAndTheStagePedalHearsNothing)
{
    ASSERT_EQ(session.choosePedal("VL5007").verdict, PedalChoice::Verdict::chosen);
    const test::PackageFile package(test::PackageBytes().bytes());
    ASSERT_TRUE(session.openPackage(package.path(), browsedPackage).succeeded());

    ASSERT_TRUE(session.enterBootloader(waiter).succeeded());
    EXPECT_EQ(pedals.spare.mode(), PedalFirmware::Mode::bootloader);
    ASSERT_TRUE(session.updateFirmware().succeeded());
    EXPECT_EQ(session.reconnectAfterRestart(waiter).kind, ConnectionOutcome::Kind::application);

    EXPECT_EQ(identifiedSerial(), "VL5007");
    EXPECT_EQ(session.chosenPedal().path, "sim:spare");
    // A count of zero covers the whole update, from the choice to the reconnect: the stage pedal
    // was not even asked who it is.
    EXPECT_EQ(pedals.stage.requestCount(), 0);
    EXPECT_EQ(pedals.stage.mode(), PedalFirmware::Mode::application);
}

TEST_F(TwoPedalSession, TwoPedalsInTheirBootloaderAtOnceAreNotGuessedBetween)
{
    ASSERT_EQ(session.choosePedal("VL4821").verdict, PedalChoice::Verdict::chosen);
    ASSERT_EQ(session.identify().kind, ConnectionOutcome::Kind::application);
    // The spare restarts into its bootloader at the same time, asked by another program.
    ASSERT_TRUE(pedals.spare.openPath(pedals.spare.devicePath()));
    // The bytes not listed are zero. The report goes straight to the simulated spare and past the
    // session, which therefore knows nothing of this restart.
    std::array<std::uint8_t, 12> enter { 0x0B, protocol::MSG_ENTER_BOOTLOADER };
    ASSERT_EQ(pedals.spare.write(enter.data(), enter.size()), 12);
    // Only the request is made here, not the whole of enterBootloader, so that the count below can
    // be taken before the session looks for the pedal again.
    ASSERT_TRUE(session.requestBootloader().succeeded());

    // Taken after the report written above, which would otherwise be counted against the session.
    const long spareRequestsBefore = pedals.spare.requestCount();
    const ConnectionOutcome outcome = session.reconnectAfterRestart(waiter);

    EXPECT_EQ(outcome.kind, ConnectionOutcome::Kind::notFound);
    // Tells this case from a pedal that is simply missing, for which the kind of the outcome alone
    // would not be enough.
    EXPECT_TRUE(session.mustChooseAgain());
    EXPECT_EQ(pedals.spare.requestCount(), spareRequestsBefore);
    EXPECT_TRUE(reporter.logged("[09:05:03] :  > None was opened: choose yours.\n"));
}

TEST_F(TwoPedalSession, WithoutAChoiceTheFirstPedalListedIsOpenedAsBefore)
{
    ASSERT_EQ(session.identify().kind, ConnectionOutcome::Kind::application);
    EXPECT_EQ(identifiedSerial(), "VL4821");
    EXPECT_EQ(pedals.spare.requestCount(), 0);
}

} // namespace
} // namespace calyra
