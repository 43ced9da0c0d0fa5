/*
 * Checks the fault plan by itself, without a pedal. Words are parsed into a plan, and the plan is
 * then asked, request number by request number, what goes wrong there. The take calls use up a
 * count, so their order and repetition matter, while the is and signalAt calls are checked as
 * plain lookups by request number.
 */
#include "sim/FaultPlan.h"

#include <gtest/gtest.h>

#include <csignal>

namespace calyra {
namespace {

TEST(FaultPlan, ParsesEveryFaultWord)
{
    std::string badWord;
    // Each positional fault gets its own request number, so that a value stored under the wrong
    // fault shows up in the checks below.
    const auto plan = FaultPlan::parse({ "crc:2", "status:1", "timeout@9", "short-write@3", "short-reply@4", "unplug@5",
                                           "unplug-after@6", "open-refused" },
        badWord);
    ASSERT_TRUE(plan.has_value());
    FaultPlan faults = *plan;
    EXPECT_TRUE(faults.takeCrcCorruption(1));
    EXPECT_TRUE(faults.takeCrcCorruption(1));
    EXPECT_FALSE(faults.takeCrcCorruption(1));
    EXPECT_TRUE(faults.takeErrorStatus(1));
    EXPECT_FALSE(faults.takeErrorStatus(1));
    EXPECT_FALSE(faults.isSilentAt(8));
    EXPECT_TRUE(faults.isSilentAt(9));
    // A timeout lasts from request 9 on, unlike the short write, which is over at request 4.
    EXPECT_TRUE(faults.isSilentAt(100));
    EXPECT_TRUE(faults.isShortWriteAt(3));
    EXPECT_FALSE(faults.isShortWriteAt(4));
    EXPECT_TRUE(faults.isShortReplyAt(4));
    EXPECT_TRUE(faults.isUnpluggedAt(5));
    EXPECT_FALSE(faults.isUnpluggedAt(6));
    EXPECT_TRUE(faults.isUnpluggedAfter(6));
    EXPECT_FALSE(faults.isUnpluggedAfter(5));
    EXPECT_TRUE(faults.refusesOpen());
}

TEST(FaultPlan, NoWordsMeansNoFaults)
{
    std::string badWord;
    FaultPlan faults = *FaultPlan::parse({}, badWord);
    EXPECT_FALSE(faults.takeCrcCorruption(1));
    EXPECT_FALSE(faults.takeErrorStatus(1));
    EXPECT_FALSE(faults.isSilentAt(1));
    EXPECT_FALSE(faults.isShortWriteAt(1));
    EXPECT_FALSE(faults.isShortReplyAt(1));
    EXPECT_FALSE(faults.refusesOpen());
    EXPECT_EQ(faults.signalAt(1), 0);
}

// One signal at one request; a later word replaces an earlier one.
TEST(FaultPlan, ASignalComesAtItsRequestOnly)
{
    FaultPlan faults;
    ASSERT_TRUE(faults.addWord("interrupt@12"));
    EXPECT_EQ(faults.signalAt(11), 0);
    EXPECT_EQ(faults.signalAt(12), SIGINT);
    EXPECT_EQ(faults.signalAt(13), 0);
    ASSERT_TRUE(faults.addWord("terminate@3"));
    // The plan holds one signal in all, so terminate@3 removes the interrupt at request 12 instead
    // of joining it.
    EXPECT_EQ(faults.signalAt(12), 0);
    EXPECT_EQ(faults.signalAt(3), SIGTERM);
#if defined(SIGHUP)
    ASSERT_TRUE(faults.addWord("hangup@5"));
    EXPECT_EQ(faults.signalAt(5), SIGHUP);
#endif
}

TEST(FaultPlan, RepeatedCountsAddUp)
{
    FaultPlan faults;
    ASSERT_TRUE(faults.addWord("status:1"));
    ASSERT_TRUE(faults.addWord("status:2"));
    // Counts 1 and 2 make three error replies. If the second word replaced the first, the third
    // call would return false.
    for (int reply = 0; reply < 3; ++reply)
        EXPECT_TRUE(faults.takeErrorStatus(1));
    EXPECT_FALSE(faults.takeErrorStatus(1));
}

// The number after @ is the earliest request, not the only one. With status:2@7, request 6 gets
// nothing, request 7 takes the first error, and the second is kept until the next call, here for
// request 9. Request 10 then finds the count used up.
TEST(FaultPlan, AimedRepliesWaitForTheirRequest)
{
    FaultPlan faults;
    ASSERT_TRUE(faults.addWord("crc:1@5"));
    ASSERT_TRUE(faults.addWord("status:2@7"));
    EXPECT_FALSE(faults.takeCrcCorruption(4));
    EXPECT_TRUE(faults.takeCrcCorruption(5));
    EXPECT_FALSE(faults.takeCrcCorruption(6));
    EXPECT_FALSE(faults.takeErrorStatus(6));
    EXPECT_TRUE(faults.takeErrorStatus(7));
    EXPECT_TRUE(faults.takeErrorStatus(9));
    EXPECT_FALSE(faults.takeErrorStatus(10));
}

// What the help and the completion offer is what the plan takes: each
// form, its N and K written as numbers, is a word of the plan.
TEST(FaultPlan, TakesEveryFormItLists)
{
    for (const FaultPlan::Word& word : FaultPlan::words()) {
        std::string written = word.form;
        // Capital N and K stand only for numbers in a form, so crc:N becomes crc:3. The prefix has
        // to survive this replacement, which the check below confirms.
        for (char& letter : written)
            if (letter == 'N' || letter == 'K')
                letter = '3';
        EXPECT_EQ(written.rfind(word.prefix, 0), 0u) << word.form;
        FaultPlan faults;
        EXPECT_TRUE(faults.addWord(written)) << written;
    }
}

TEST(FaultPlan, ReportsTheFirstBadWord)
{
    // The long count is above what 64 bits can hold, so it has to be refused, not wrapped or cut
    // to a number that looks valid. The other words cover missing, zero, negative and fractional
    // numbers, stray characters, a wrong separator and wrong case.
    const char* const badWords[] = { "crc", "crc:", "crc:0", "crc:-1", "crc:2x", "crc: 2", "status:two", "timeout@",
        "timeout@0", "timeout:3", "short-write@1.5", "short-reply", "open-refused:1", "Open-Refused",
        "crc:99999999999999999999", "crc:1@", "crc:1@0", "status:@3", "status:2@x", "interrupt", "interrupt@0",
        "hangup@-2", "terminate:4", "", "bogus" };
    for (const char* word : badWords) {
        std::string badWord;
        // The word under test stands between a good one and another bad one: parsing must get past
        // the first and must not report the last.
        EXPECT_FALSE(FaultPlan::parse({ "crc:1", word, "also-bad" }, badWord).has_value()) << word;
        EXPECT_EQ(badWord, word);
    }
}

} // namespace
} // namespace calyra
