#include "tests/device/ScriptedLink.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace calyra {
namespace {

// A status byte means ERROR when four or more of its bits are set, whichever
// they are: the link retries an ERROR with the identical request and, after
// the last attempt, reports a data error. Fewer bits set is OK.
struct StatusReply {
    const char* name;
    std::uint8_t status;
    bool error;
};

void PrintTo(const StatusReply& reply, std::ostream* os)
{
    *os << reply.name;
}

class StatusReplies : public ::testing::TestWithParam<StatusReply> { };

TEST_P(StatusReplies, AreJudgedByHowManyBitsAreSet)
{
    test::ScriptedLink scripted;
    ExchangePlan plan;
    plan.requestLength = 12;
    plan.minimumWritten = 12;
    plan.replyLength = 2;
    plan.attempts = 3;
    plan.check = ExchangePlan::Check::status;
    plan.lines.retry = "retrying\n";
    plan.lines.failed = "failed\n";
    for (int attempt = 0; attempt < plan.attempts; ++attempt)
        scripted.transport.addReply({ 0x0C, GetParam().status });

    const ExchangeOutcome outcome = scripted.pedal.link.exchange(plan, [](PedalLink::Buffer& request) {
        request[0] = protocol::numbered12;
        request[1] = 0x42;
    });

    if (GetParam().error) {
        EXPECT_EQ(outcome.result, Status::dataError);
        ASSERT_EQ(scripted.transport.requests.size(), 3u);
        EXPECT_EQ(scripted.transport.requests[0], scripted.transport.requests[2]);
        EXPECT_EQ(scripted.diagnostics.count("report says ERROR.\n"), 3);
        EXPECT_EQ(scripted.diagnostics.count("failed\n"), 1);
    } else {
        EXPECT_EQ(outcome.result, Status::ok);
        EXPECT_EQ(scripted.transport.requests.size(), 1u);
        EXPECT_EQ(scripted.diagnostics.written, "");
    }
}

INSTANTIATE_TEST_SUITE_P(PedalLink, StatusReplies,
    ::testing::Values(StatusReply { "nothing_set", 0x00, false }, StatusReply { "three_low_bits", 0x07, false },
        StatusReply { "three_high_bits", 0xE0, false }, StatusReply { "four_low_bits", 0x0F, true },
        StatusReply { "four_high_bits", 0xF0, true }, StatusReply { "four_scattered_bits", 0x55, true },
        StatusReply { "every_bit", 0xFF, true }),
    [](const ::testing::TestParamInfo<StatusReply>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
