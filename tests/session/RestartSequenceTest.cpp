/*
 * Replays the events of a firmware update on a RestartSequence and checks its state, the wait it
 * asks for and the mode it expects the pedal to return in. Small lambdas stand for the events, and
 * a table strings them together into walks that end at different points of an update. A last test
 * uses one sequence from two threads at once.
 */
#include "session/RestartSequence.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace calyra {

// Stands outside the unnamed namespace, because argument-dependent lookup on RestartState would
// not find it in there. Failures then print the state in words.
void PrintTo(RestartState state, std::ostream* os)
{
    *os << describe(state);
}

namespace {

using Kind = ConnectionOutcome::Kind;

// The events run in order on a fresh sequence, and the three values after them are what it must
// report at the end.
struct Walk {
    const char* name;
    std::vector<std::function<void(RestartSequence&)>> events;
    RestartState state;
    int waitMs;
    int expectedBootMode;
};

void PrintTo(const Walk& walk, std::ostream* os)
{
    *os << walk.name;
}

class RestartSequenceWalk : public ::testing::TestWithParam<Walk> { };

TEST_P(RestartSequenceWalk, EndsWhereTheUpdateStands)
{
    RestartSequence sequence;
    for (const auto& event : GetParam().events)
        event(sequence);
    EXPECT_EQ(sequence.state(), GetParam().state);
    EXPECT_EQ(sequence.waitMs(), GetParam().waitMs);
    EXPECT_EQ(sequence.expectedBootMode(), GetParam().expectedBootMode);
}

// A request is reported in two steps, and the flag of the second tells whether it was sent. Only a
// sent request starts the wait; with false, as in the next lambda, the sequence is idle again.
const auto requested = [](RestartSequence& s) {
    s.bootloaderRequestStarted();
    s.bootloaderRequestEnded(true);
};
const auto notSent = [](RestartSequence& s) {
    s.bootloaderRequestStarted();
    s.bootloaderRequestEnded(false);
};
const auto waited = [](RestartSequence& s) { s.waitOver(); };
const auto foundBootloader = [](RestartSequence& s) { s.connected(Kind::bootloader); };
const auto foundApplication = [](RestartSequence& s) { s.connected(Kind::application); };
const auto foundNothing = [](RestartSequence& s) { s.connected(Kind::notFound); };
const auto programmed = [](RestartSequence& s) {
    s.programmingStarted();
    s.programmingEnded(true);
};
// Failed programming leaves the pedal in its bootloader, so the sequence stays there with no wait
// and another attempt can follow.
const auto programmingFailed = [](RestartSequence& s) {
    s.programmingStarted();
    s.programmingEnded(false);
};
const auto cancelled = [](RestartSequence& s) { s.cancelled(); };

// A full update goes from idle to a wait of 3000, to reconnecting with 0, to the bootloader, to a
// wait of 2500 and back to idle. Only the two waiting states have a wait above 0. The expected
// mode turns to application after programming or cancelling and keeps that value in idle, so the
// next request has to set it back to bootloader, as the last row checks. The cancelled row finds a
// bootloader without having asked for one.
INSTANTIATE_TEST_SUITE_P(Steps, RestartSequenceWalk,
    ::testing::Values(Walk { "nothing_asked", {}, RestartState::idle, 0, expectBootloader },
        Walk { "request_sent", { requested }, RestartState::waitingForBootloader, 3000, expectBootloader },
        Walk { "request_not_sent", { notSent }, RestartState::idle, 0, expectBootloader },
        Walk { "wait_over", { requested, waited }, RestartState::reconnectingToBootloader, 0, expectBootloader },
        Walk { "bootloader_found", { requested, waited, foundBootloader }, RestartState::inBootloader, 0,
            expectBootloader },
        Walk {
            "pedal_gone_after_restart", { requested, waited, foundNothing }, RestartState::idle, 0, expectBootloader },
        Walk { "programmed", { requested, waited, foundBootloader, programmed }, RestartState::waitingForApplication,
            2500, expectApplication },
        Walk { "programming_failed_stays_in_bootloader", { requested, waited, foundBootloader, programmingFailed },
            RestartState::inBootloader, 0, expectBootloader },
        Walk { "new_application_found", { requested, waited, foundBootloader, programmed, waited, foundApplication },
            RestartState::idle, 0, expectApplication },
        Walk { "cancelled_in_bootloader", { foundBootloader, cancelled }, RestartState::waitingForApplication, 2500,
            expectApplication },
        Walk { "second_update_expects_bootloader_again",
            { requested, waited, foundBootloader, programmed, waited, foundApplication, requested },
            RestartState::waitingForBootloader, 3000, expectBootloader }),
    [](const ::testing::TestParamInfo<Walk>& caseInfo) { return std::string(caseInfo.param.name); });

// The window's worker tells the sequence about the bootloader request while
// the message thread asks which mode the next connection expects (a race a
// thread sanitizer reports without the sequence's lock).
TEST(RestartSequence, TheWorkerAndTheMessageThreadShareIt)
{
    RestartSequence sequence;
    std::atomic<bool> done { false };
    std::thread worker([&] {
        // A round takes the sequence through the states of an update up to the wait for the
        // application, and the next round starts from there. The many repeats give the two threads
        // a chance to overlap.
        for (int round = 0; round < 2000; ++round) {
            sequence.bootloaderRequestStarted();
            sequence.bootloaderRequestEnded(true);
            sequence.waitOver();
            sequence.connected(Kind::bootloader);
            sequence.programmingStarted();
            sequence.programmingEnded(true);
        }
        done = true;
    });
    while (!done) {
        const int mode = sequence.expectedBootMode();
        // The worker may be anywhere in a round, so only what holds at every point can be checked:
        // one of the two modes, and a wait that is not negative.
        EXPECT_TRUE(mode == expectBootloader || mode == expectApplication) << mode;
        EXPECT_GE(sequence.waitMs(), 0);
        (void)sequence.state();
    }
    // The thread has to be joined before it goes out of scope, or the program is terminated. The
    // last event was a successful end of programming, which fixes the final state.
    worker.join();
    EXPECT_EQ(sequence.state(), RestartState::waitingForApplication);
}

} // namespace
} // namespace calyra
