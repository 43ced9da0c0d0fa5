/*
 * Sets up system buses that behave in different ways and constructs a SleepInhibitor against them.
 * The constructor does the asking, held() and whyNotHeld() report how it went, and the end of the
 * object's scope gives the lock back. The reasons are compared by their opening words where the
 * rest may vary.
 */
#include "platform/SleepInhibitor.h"

#include "tests/support/PrivateSystemBus.h"
#include "tests/support/SilentSystemBus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

namespace calyra {
namespace {

using test::Inhibitor;
using test::PrivateSystemBus;

TEST(SleepInhibitor, HoldsABlockLockForItsJobExactlyWhileItLives)
{
    PrivateSystemBus bus(true);
    if (!bus.logindAnswers())
        GTEST_SKIP() << test::noLogindMock;
    EXPECT_TRUE(bus.listed()->empty());
    {
        platform::SleepInhibitor hold("firmware update");
        EXPECT_TRUE(hold.held()) << hold.whyNotHeld();
        EXPECT_EQ(
            bus.listed(), (std::vector<Inhibitor> { { "sleep:shutdown:idle", "Calyra", "firmware update", "block" } }));
    }
    EXPECT_TRUE(bus.listedOnceSettled(0).empty());
}

TEST(SleepInhibitor, WithoutLogindOrWithoutABusItSaysWhy)
{
    {
        PrivateSystemBus bus(false);
        // With the bus itself known to run, the failure below can be laid to logind not answering.
        ASSERT_TRUE(bus.running());
        platform::SleepInhibitor hold("restore");
        EXPECT_FALSE(hold.held());
        EXPECT_EQ(hold.whyNotHeld().rfind("logind did not answer", 0), 0u) << hold.whyNotHeld();
    }
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/calyra-no-bus", 1);
    // The overridden address names a socket that does not exist, so the attempt ends at the
    // connection, before logind comes into it.
    platform::SleepInhibitor hold("restore");
    ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    EXPECT_FALSE(hold.held());
    EXPECT_EQ(hold.whyNotHeld().rfind("no system bus", 0), 0u) << hold.whyNotHeld();
}

// A bus that takes the call in and never answers costs the job about a
// second, not the bus's default of 25 (nor the 90 of its handshake and call).
TEST(SleepInhibitor, ABusThatNeverAnswersIsGivenUpOnAfterASecond)
{
    test::SilentSystemBus bus;
    ASSERT_TRUE(bus.running());
    auto asked = std::async(std::launch::async, [] {
        platform::SleepInhibitor hold("firmware update");
        return std::make_pair(hold.held(), hold.whyNotHeld());
    });
    // Ten seconds leaves room for a slow machine but stays below the bus default of 25, so waiting
    // out that default fails here.
    ASSERT_EQ(asked.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto [held, why] = asked.get();
    EXPECT_FALSE(held);
    EXPECT_EQ(why, "the system bus did not answer within a second");
}

} // namespace
} // namespace calyra
