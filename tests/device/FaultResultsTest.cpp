/*
 * Injects faults into a simulated pedal link and checks how the device commands end. Each row of
 * the main table gets a LinkFixture, runs one operation and is judged by the returned Status, the
 * number of requests and the diagnostic written. Data errors are sent again up to a limit, while
 * transport failures end the operation at once. The other tests cover what a resend contains and
 * how opening the link behaves.
 */
#include "tests/device/LinkFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace calyra {
namespace {

using Mode = PedalFirmware::Mode;

struct FaultCase {
    const char* name;
    // A fault is a kind with a count, a request number or both: crc:2 damages the first two
    // replies, timeout@1 strikes request 1, and status:1@1 gives one status error at request 1.
    std::vector<std::string> faults;
    Mode mode;
    std::function<Status(Pedal&)> operation;
    Status expectedResult;
    // Resends count too, so a command that recovers after two damaged replies needs 3.
    std::size_t expectedRequests;
    const char* expectedLine;
};

Status pedalInfo(Pedal& pedal)
{
    DeviceInfo::Reply reply;
    return pedal.info.getPedalInfo(reply).result;
}

Status readOne(Pedal& pedal)
{
    OnePresetImage image;
    return pedal.presets.readOnePreset(2, image);
}

// The preset goes out as first half, second half and title, which is why a fault at request 3 hits
// the title reply.
Status writeOne(Pedal& pedal)
{
    const std::uint8_t block[116] = {};
    const std::uint8_t title[14] = {};
    return pedal.presets.writeOnePreset(2, block, title);
}

Status setVersion(Pedal& pedal)
{
    return pedal.info.setFirmwareVersion(0x10, 3);
}

Status presetsRestored(Pedal& pedal)
{
    return pedal.link.sendMessage(protocol::MSG_PRESETS_RESTORED);
}

TEST(FaultResults, EachFaultGivesItsResultAndRetriesOnlyDataErrors)
{
    // The request counts show the limits: three tries for pedal info and for a preset half, five
    // for setFirmwareVersion. Where a short reply and a status error meet, the length is judged
    // first, so the result is a transport failure after 1 request and not a retry.
    const FaultCase cases[] = {
        { "crc twice recovers", { "crc:2" }, Mode::application, pedalInfo, Status::ok, 3,
            "Error detected, retrying...\n" },
        { "crc three times", { "crc:3" }, Mode::application, pedalInfo, Status::dataError, 3,
            "Receiving pedal info data FAILED - errors detected.\n" },
        { "timeout", { "timeout@1" }, Mode::application, pedalInfo, Status::transportFailure, 1,
            "Receiving pedal info data FAILED or timeout (getPedalInfo()).\n" },
        { "short write", { "short-write@1" }, Mode::application, pedalInfo, Status::transportFailure, 1,
            "Sending CMD_GET_PEDAL_INFO command FAILED - transmission incomplete.\n" },
        { "short title reply", { "short-reply@3" }, Mode::application, readOne, Status::transportFailure, 3,
            "Receiving title data failed - reception incomplete.\n" },
        { "params crc three times", { "crc:3" }, Mode::application, readOne, Status::dataError, 3,
            "Receiving params data (1st half) FAILED - errors detected.\n" },
        { "write status errors", { "status:3" }, Mode::application, writeOne, Status::dataError, 3,
            "Write preset data (1st half) ERROR.\n" },
        { "write timeout", { "timeout@2" }, Mode::application, writeOne, Status::transportFailure, 2,
            "Receiving status report (2nd half) failed or timeout.\n" },
        { "one-byte status reply hides an ERROR", { "short-reply@1", "status:1@1" }, Mode::application, writeOne,
            Status::transportFailure, 1, "Receiving status report (1st half) failed - reception incomplete.\n" },
        { "one-byte title status reply", { "short-reply@3" }, Mode::application, writeOne, Status::transportFailure, 3,
            "Receiving status report failed - reception incomplete.\n" },
        { "version recovers on the fifth", { "status:4" }, Mode::bootloader, setVersion, Status::ok, 5,
            "report says ERROR.\n" },
        { "version errors five times", { "status:5" }, Mode::bootloader, setVersion, Status::dataError, 5,
            "report says ERROR.\n" },
        { "version short reply", { "short-reply@1" }, Mode::bootloader, setVersion, Status::transportFailure, 1,
            "Receiving status report FAILED - reception incomplete.\n" },
        { "half a message", { "short-write@1" }, Mode::application, presetsRestored, Status::transportFailure, 1,
            "Sending message - transmission incomplete.\n" },
    };
    for (const FaultCase& c : cases) {
        // A new fixture for each row restarts the request numbers that the faults refer to.
        test::LinkFixture fixture(c.faults, c.mode);
        EXPECT_EQ(c.operation(*fixture.pedal), c.expectedResult) << c.name;
        EXPECT_EQ(fixture.requests().size(), c.expectedRequests) << c.name;
        EXPECT_GE(fixture.diagnostics.count(c.expectedLine), 1) << c.name << "\n" << fixture.diagnostics.written;
    }
}

TEST(FaultResults, RetriesResendTheIdenticalRequest)
{
    test::LinkFixture fixture({ "crc:2" });
    OnePresetImage image;
    ASSERT_EQ(fixture.pedal->presets.readOnePreset(9, image), Status::ok);
    const auto requests = fixture.requests();
    // Three tries for the first half, then one request each for the second half and the title: 3 +
    // 1 + 1 = 5.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0], requests[1]);
    EXPECT_EQ(requests[1], requests[2]);
    EXPECT_EQ(fixture.diagnostics.count("Error detected (1st half), retrying...\n"), 2);
}

TEST(FaultResults, OpenRefusedAndClosedLink)
{
    test::LinkFixture refused({ "open-refused" });
    EXPECT_EQ(refused.openResult, PedalOpening::notOpened);
    EXPECT_EQ(refused.diagnostics.count("error: failed to open device of interest.\n"), 1);
    // Commands on a link that did not open must fail without sending anything.
    EXPECT_EQ(pedalInfo(*refused.pedal), Status::transportFailure);
    EXPECT_EQ(refused.pedal->link.sendMessage(0x24), Status::transportFailure);
    EXPECT_TRUE(refused.requests().empty());
}

TEST(FaultResults, OpeningAgainClosesTheOldHandleFirst)
{
    test::LinkFixture fixture;
    ASSERT_EQ(fixture.openResult, PedalOpening::opened);
    EXPECT_EQ(fixture.pedal->link.openDevice(), PedalOpening::opened);
    // The fixture opens the link once itself, so the second line comes from the call above.
    EXPECT_EQ(fixture.diagnostics.count("VID 4D8 / PID E6AD is opened.\n"), 2);
    EXPECT_EQ(pedalInfo(*fixture.pedal), Status::ok);
}

} // namespace
} // namespace calyra
