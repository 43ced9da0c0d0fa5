/*
 * Gives a simulated pedal one fault per test and watches the result from the sender's side, as
 * byte counts, status bytes and CRCs. The usual path is a fault word put into the options, a pedal
 * built from them and opened, then requests sent through exchange. The pedal numbers the requests
 * it gets, so the order and number of exchanges in a test decide which of them meets the fault.
 */
#include "tests/sim/RawReports.h"

#include "device/PedalLink.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

using namespace test;
using namespace protocol;

class DiscardedDiagnostics final : public DiagnosticSink {
public:
    void write(const char*) override { }
};

// A pedal with one fault word, opened.
class FaultyPedal {
public:
    explicit FaultyPedal(const char* word, SimulatedPedal::Options options = quickRestarts())
        : pedal(withFault(std::move(options), word))
    {
        EXPECT_TRUE(pedal.openPath(pedal.devicePath()));
    }

    SimulatedPedal pedal;

private:
    static SimulatedPedal::Options withFault(SimulatedPedal::Options options, const char* word)
    {
        EXPECT_TRUE(options.faults.addWord(word));
        return options;
    }
};

Exchange infoQuery(SimulatedPedal& pedal)
{
    return exchange(pedal, numberedRequest(64, CMD_GET_PEDAL_INFO));
}

// The CRC covers the 15 bytes from byte 2 on and is stored in bytes 17 and 18 of the 21. The
// 2-byte reply carries its status in byte 1.
Exchange titleWrite(SimulatedPedal& pedal)
{
    return exchange(pedal, numberedRequest(21, CMD_SET_TITLE).withCrc(2, 15), 2);
}

TEST(FaultInjection, CorruptsTheCrcOfTheNextDataReplies)
{
    FaultyPedal faulty("crc:2");
    // Sent first on purpose: if a status reply used up one of the two corruptions, the second data
    // reply below would arrive intact.
    EXPECT_EQ(titleWrite(faulty.pedal).reply[1], 0x00) << "status replies are not data replies";
    EXPECT_FALSE(crcHolds(infoQuery(faulty.pedal).reply, 10));
    EXPECT_FALSE(crcHolds(exchange(faulty.pedal, numberedRequest(12, CMD_GET_TITLE), 21).reply, 14));
    EXPECT_TRUE(crcHolds(infoQuery(faulty.pedal).reply, 10));
}

TEST(FaultInjection, TheNextStatusRepliesSayError)
{
    FaultyPedal faulty("status:2");
    EXPECT_TRUE(crcHolds(infoQuery(faulty.pedal).reply, 10)) << "data replies are not status replies";
    EXPECT_EQ(titleWrite(faulty.pedal).reply[1], 0xFF);
    EXPECT_EQ(titleWrite(faulty.pedal).reply[1], 0xFF);
    EXPECT_EQ(titleWrite(faulty.pedal).reply[1], 0x00);
}

TEST(FaultInjection, StopsAnsweringFromTheKthRequestOn)
{
    FaultyPedal faulty("timeout@2");
    EXPECT_EQ(infoQuery(faulty.pedal).received, 64);
    EXPECT_EQ(infoQuery(faulty.pedal).received, 0);
    EXPECT_EQ(infoQuery(faulty.pedal).received, 0);
    // Requests that get no answer are counted too.
    EXPECT_EQ(faulty.pedal.requestCount(), 3);
}

TEST(FaultInjection, RequestsAreCountedAcrossRestarts)
{
    // The information query is request 1 and the restart message request 2, so the query after
    // reopening is request 3 and meets the fault. A count that began again at the restart would
    // let it be answered.
    FaultyPedal faulty("timeout@3");
    EXPECT_EQ(infoQuery(faulty.pedal).received, 64);
    const RawRequest enter = numberedRequest(12, MSG_ENTER_BOOTLOADER);
    ASSERT_EQ(faulty.pedal.write(enter.bytes.data(), enter.length), 12);
    ASSERT_TRUE(faulty.pedal.openPath(faulty.pedal.devicePath()));
    EXPECT_EQ(infoQuery(faulty.pedal).received, 0);
}

TEST(FaultInjection, AShortWriteAtTheKthRequestIsDropped)
{
    FaultyPedal faulty("short-write@2");
    EXPECT_EQ(infoQuery(faulty.pedal).written, 64);
    // A shortened write reports how many bytes went out, neither 0 nor an error. The fault holds
    // for request 2 alone, so the third query is written whole again.
    const Exchange shortened = infoQuery(faulty.pedal);
    EXPECT_GT(shortened.written, 0);
    EXPECT_LT(shortened.written, 64);
    EXPECT_EQ(shortened.received, 0);
    EXPECT_EQ(infoQuery(faulty.pedal).written, 64);
}

TEST(FaultInjection, AShortReplyAtTheKthRequest)
{
    FaultyPedal faulty("short-reply@1");
    // One byte less than the 21 asked for.
    EXPECT_EQ(exchange(faulty.pedal, numberedRequest(12, CMD_GET_TITLE), 21).received, 20);
    EXPECT_EQ(exchange(faulty.pedal, numberedRequest(12, CMD_GET_TITLE), 21).received, 21);
}

TEST(FaultInjection, FoundButOpenRefused)
{
    SimulatedPedal::Options options;
    ASSERT_TRUE(options.faults.addWord("open-refused"));
    SimulatedPedal pedal(std::move(options));
    DiscardedDiagnostics diagnostics;
    PedalLink link(pedal, diagnostics);
    EXPECT_EQ(link.openDevice(), PedalOpening::notOpened);
    EXPECT_STRNE(pedal.lastError(), "");
}

} // namespace
} // namespace calyra
