/*
 * Checks how FlashProgrammer cuts images into requests and what it makes of the replies. Tests on
 * a LinkFixture run against the simulated pedal in bootloader mode and inspect the recorded
 * requests; those on a ScriptedLink set the exact reply or write result instead. A write packet
 * has a 4-byte header and 60 bytes of data, and the header is numbered differently for the MCU and
 * the external flash. The last tests cover counts and addresses that must be refused before
 * anything is sent.
 */
#include "tests/device/LinkFixture.h"
#include "tests/device/ScriptedLink.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace calyra {
namespace {

using Mode = PedalFirmware::Mode;

// The i / 251 term keeps 256-byte stretches apart: i * 7 alone repeats every 256 bytes, so a page
// stored in the wrong place could still compare equal. With it, byte 0 is 0 and byte 256 is 1.
std::vector<std::uint8_t> patternImage(std::size_t sizeBytes)
{
    std::vector<std::uint8_t> image(sizeBytes);
    for (std::size_t i = 0; i < sizeBytes; ++i)
        image[i] = static_cast<std::uint8_t>((i * 7 + i / 251) & 0xFF);
    return image;
}

TEST(McuFlashWrite, FullGroupCountsMarkersDownThenSendsAnErasedFinalPacket)
{
    test::LinkFixture fixture({}, Mode::bootloader);
    const auto image = patternImage(15 * 512);
    ASSERT_EQ(fixture.pedal->flash.writeMcuApplication(image.data(), image.size(), 15), Status::ok);

    const auto requests = fixture.requests();
    // 15 pages of 512 bytes are 7680 bytes, which is 128 packets of 60. Byte 2 counts down from
    // 127 to 0 and byte 3 holds the group, 0. No data is left for the final packet, yet it is
    // still sent, as group 1 filled with 0xFF.
    ASSERT_EQ(requests.size(), 129u);
    for (std::size_t packet = 0; packet < 128; ++packet) {
        EXPECT_EQ(requests[packet][2], 127 - packet);
        EXPECT_EQ(requests[packet][3], 0);
    }
    EXPECT_EQ(requests[128][2], 0);
    EXPECT_EQ(requests[128][3], 1);
    EXPECT_EQ(std::vector<std::uint8_t>(requests[128].begin() + 4, requests[128].begin() + 64),
        std::vector<std::uint8_t>(60, 0xFF));
}

TEST(McuFlashWrite, SinglePageGoesAsRemainderPacketsAndAFinalPartialPacket)
{
    test::LinkFixture fixture({}, Mode::bootloader);
    const auto image = patternImage(512);
    ASSERT_EQ(fixture.pedal->flash.writeMcuApplication(image.data(), image.size(), 1), Status::ok);

    const auto requests = fixture.requests();
    // 512 bytes make 8 packets of 60 and 32 bytes over. With no full group there is no countdown:
    // byte 2 stays 1 on the full packets and is 0 on the final one, whose last 28 bytes are 0xFF.
    ASSERT_EQ(requests.size(), 9u);
    for (std::size_t packet = 0; packet < 8; ++packet)
        EXPECT_EQ(requests[packet][2], 1);
    const auto& last = requests[8];
    EXPECT_EQ(last[2], 0);
    EXPECT_TRUE(std::equal(last.begin() + 4, last.begin() + 36, image.begin() + 480));
    EXPECT_TRUE(std::all_of(last.begin() + 36, last.begin() + 64, [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(fixture.diagnostics.count("rem_packets = 8\n"), 1);
    EXPECT_EQ(fixture.diagnostics.count("rem_bytes  = 32\n"), 1);
}

TEST(McuFlashWrite, WrittenPagesVerifyAndAChangedImageDoesNot)
{
    test::LinkFixture fixture({}, Mode::bootloader);
    auto image = patternImage(2 * 512);
    ASSERT_EQ(fixture.pedal->flash.eraseMcuApplication(1), Status::ok);
    ASSERT_EQ(fixture.pedal->flash.writeMcuApplication(image.data(), image.size(), 2), Status::ok);

    // Drops the erase and write requests, so that the count below is verification alone: 1024
    // bytes in chunks of 64 are 16 requests.
    fixture.forgetTraffic();
    EXPECT_EQ(fixture.pedal->flash.verifyMcuApplication(image.data(), image.size(), 2), Status::ok);
    EXPECT_EQ(fixture.requests().size(), 16u);

    // Byte 64 * 3 + 5 = 197 is flipped for the write and flipped back for the comparison, so flash
    // and image differ in chunk 3, counted from 0.
    image[64 * 3 + 5] ^= 0xFF;
    ASSERT_EQ(fixture.pedal->flash.writeMcuApplication(image.data(), image.size(), 2), Status::ok);
    image[64 * 3 + 5] ^= 0xFF;
    EXPECT_EQ(fixture.pedal->flash.verifyMcuApplication(image.data(), image.size(), 2), Status::dataError);
    EXPECT_EQ(fixture.diagnostics.count("Verification ERROR : chunk64# 3.\n"), 1);
}

TEST(EfmWrite, PacketsCarryGroupNumbersAndLastOfGroupFlags)
{
    test::LinkFixture fixture({}, Mode::bootloader);
    const auto image = patternImage(16 * 256);
    ASSERT_EQ(fixture.pedal->flash.eraseExternalFlash(0x200000, 2, 0), Status::ok);
    fixture.forgetTraffic();
    ASSERT_EQ(fixture.pedal->flash.writeExternalFlash(image.data(), image.size(), 16, 0x0D), Status::ok);

    const auto requests = fixture.requests();
    // 16 pages of 256 bytes are 4096 bytes: 68 packets of 60 and 16 bytes over. The first 64
    // packets form group 0, the other five group 1. Byte 2 is the group number here, not a
    // countdown, and 0x80 in byte 3 marks the last packet of a group.
    ASSERT_EQ(requests.size(), 69u);
    for (std::size_t packet = 0; packet < 64; ++packet) {
        EXPECT_EQ(requests[packet][0], 0x3F);
        EXPECT_EQ(requests[packet][2], 0);
        EXPECT_EQ(requests[packet][3], packet == 63 ? 0x80 : 0x00);
    }
    for (std::size_t packet = 64; packet < 68; ++packet) {
        EXPECT_EQ(requests[packet][2], 1);
        EXPECT_EQ(requests[packet][3], 0x00);
    }
    const auto& last = requests[68];
    EXPECT_EQ(last[2], 1);
    EXPECT_EQ(last[3], 0x80);
    EXPECT_TRUE(std::equal(last.begin() + 4, last.begin() + 20, image.end() - 16));
    // The unused tail is zero here, where the MCU write fills it with 0xFF.
    EXPECT_TRUE(std::all_of(last.begin() + 20, last.end(), [](std::uint8_t b) { return b == 0; }));

    std::vector<std::uint8_t> stored(image.size());
    // writeExternalFlash is given no address; the data must land where the erase before it began.
    fixture.simulator->memorySnapshot().efm().read(0x200000, stored.data(), stored.size());
    EXPECT_EQ(stored, image);
}

// A damaged reply changes the echo the program compares with what it sent.
TEST(EfmWrite, AnEchoThatDiffersFromThePacketIsADataError)
{
    // Request 1 is the erase and request 2 the first packet, so the damaged reply belongs to the
    // second of the 4 full packets that 256 bytes make.
    test::LinkFixture fixture({ "crc:1@3" }, Mode::bootloader);
    const auto image = patternImage(256);
    ASSERT_EQ(fixture.pedal->flash.eraseExternalFlash(0x200000, 1, 0), Status::ok);

    EXPECT_EQ(fixture.pedal->flash.writeExternalFlash(image.data(), image.size(), 1, 0x0D), Status::dataError);

    // A page is less than a group of 64 packets: its packets are the remainder packets.
    EXPECT_EQ(
        fixture.diagnostics.count("Writing to EFM (rem packets) FAILED - errors detected (during USB transfer).\n"), 1);
}

TEST(FlashErase, StatusErrorsRetryTheSameRequestAndATimeoutDoesNot)
{
    // Three status errors use up all three tries of the erase, so it ends as a data error.
    test::LinkFixture erroring({ "status:3" }, Mode::bootloader);
    EXPECT_EQ(erroring.pedal->flash.eraseMcuApplication(4), Status::dataError);
    const auto requests = erroring.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], requests[1]);
    EXPECT_EQ(requests[1], requests[2]);

    test::LinkFixture silent({ "timeout@1" }, Mode::bootloader);
    EXPECT_EQ(silent.pedal->flash.eraseDspFlash(0x205000, 1), Status::transportFailure);
    EXPECT_EQ(silent.requests().size(), 1u);
}

using test::ScriptedLink;

TEST(McuFlashWrite, AOneByteReplyToTheFinalPacketIsAShortReplyNotAStatus)
{
    ScriptedLink scripted;
    scripted.transport.addReply({ 0x00 });
    // With 0 pages there are no full packets, so the final packet is the only request. Its reply
    // byte 0x00 would pass as a good status if the length were not checked first.
    const std::uint8_t image[60] = {};
    EXPECT_EQ(scripted.pedal.flash.writeMcuApplication(image, sizeof image, 0), Status::transportFailure);
    EXPECT_EQ(
        scripted.diagnostics.count("Receiving response failed - reception incomplete (mcuFlash_Write - rem bytes).\n"),
        1)
        << scripted.diagnostics.written;
}

TEST(EfmErase, ANothingSentOrAOneByteReplyIsATransportFailure)
{
    ScriptedLink unsent;
    unsent.transport.addWriteResult(0);
    EXPECT_EQ(unsent.pedal.flash.eraseExternalFlash(0x000000, 1, 2), Status::transportFailure);
    EXPECT_EQ(unsent.diagnostics.count("Sending CMD_ERASE_EFM_MCU command FAILED or timeout.\n"), 1);

    ScriptedLink halfSent;
    // A partly sent command fails in the same way as one not sent at all.
    halfSent.transport.addWriteResult(6);
    EXPECT_EQ(halfSent.pedal.flash.eraseExternalFlash(0x000000, 1, 2), Status::transportFailure);

    ScriptedLink cutShort;
    cutShort.transport.addReply({ 0x0B });
    EXPECT_EQ(cutShort.pedal.flash.eraseExternalFlash(0x000000, 1, 2), Status::transportFailure);
    EXPECT_EQ(cutShort.diagnostics.count("Receiving status report (Erase EFM MCU) failed - reception incomplete.\n"), 1)
        << cutShort.diagnostics.written;
}

// An EFM erase lets the library phase go on to write only on a status of 0:
// any other status, even one the other commands take for OK, is a data
// error, and the erase is not sent again.
struct EraseReply {
    const char* name;
    std::uint8_t status;
    Status expected;
};

void PrintTo(const EraseReply& reply, std::ostream* os)
{
    *os << reply.name;
}

class EfmEraseReplies : public ::testing::TestWithParam<EraseReply> { };

TEST_P(EfmEraseReplies, OnlyStatusZeroIsAnErase)
{
    ScriptedLink scripted;
    scripted.transport.addReply({ 0x0B, GetParam().status });

    EXPECT_EQ(scripted.pedal.flash.eraseExternalFlash(0x200000, 1, 0), GetParam().expected);
    EXPECT_EQ(scripted.transport.requests.size(), 1u);
}

// 0x07 has three set bits, which statusMeansError accepts, yet as the status of this erase it must
// fail.
INSTANTIATE_TEST_SUITE_P(FlashProgrammer, EfmEraseReplies,
    ::testing::Values(EraseReply { "status_0", 0x00, Status::ok }, EraseReply { "status_1", 0x01, Status::dataError },
        EraseReply { "three_bits_set", 0x07, Status::dataError },
        EraseReply { "every_bit_set", 0xFF, Status::dataError }),
    [](const ::testing::TestParamInfo<EraseReply>& caseInfo) { return std::string(caseInfo.param.name); });

// Counts a report cannot carry are refused before a single request goes out.
struct UnsendableCount {
    const char* name;
    std::function<Status(FlashProgrammer&, const std::vector<std::uint8_t>&)> operation;
};

void PrintTo(const UnsendableCount& c, std::ostream* os)
{
    *os << c.name;
}

class UnsendableCounts : public ::testing::TestWithParam<UnsendableCount> { };

TEST_P(UnsendableCounts, AreRefusedBeforeAnythingIsSent)
{
    test::LinkFixture fixture({}, Mode::bootloader);
    const auto image = patternImage(512);
    EXPECT_EQ(GetParam().operation(fixture.pedal->flash, image), Status::refused);
    EXPECT_TRUE(fixture.requests().empty());
    EXPECT_NE(fixture.diagnostics.written.find("refused"), std::string::npos) << fixture.diagnostics.written;
}

// 65536 is the first count too large for 16 bits, and 0x1000000 the first address that needs more
// than 24.
INSTANTIATE_TEST_SUITE_P(FlashProgrammer, UnsendableCounts,
    ::testing::Values(UnsendableCount { "negative_mcu_pages",
                          [](FlashProgrammer& flash, const auto& image) {
                              return flash.writeMcuApplication(image.data(), image.size(), -1);
                          } },
        UnsendableCount { "mcu_pages_past_group_255",
            [](FlashProgrammer& flash, const auto& image) {
                // 15 pages fill a group, so 3840 pages are 256 full groups and the final packet
                // would need group number 256, which does not fit in byte 3.
                return flash.writeMcuApplication(image.data(), image.size(), 3840);
            } },
        UnsendableCount { "negative_verify_pages",
            [](FlashProgrammer& flash, const auto& image) {
                return flash.verifyMcuApplication(image.data(), image.size(), -3);
            } },
        UnsendableCount { "negative_efm_pages",
            [](FlashProgrammer& flash, const auto& image) {
                return flash.writeExternalFlash(image.data(), image.size(), -1, 0x0C);
            } },
        UnsendableCount { "efm_pages_past_group_32767",
            [](FlashProgrammer& flash, const auto& image) {
                // A group is 64 packets of 60 bytes, or 15 pages of 256. After 32768 full groups
                // the final packet would be in group 32768, one past the limit, and the top bit of
                // byte 3 is taken by the last-of-group flag.
                return flash.writeDspFlash(image.data(), image.size(), 32768 * 15, 0x07);
            } },
        UnsendableCount { "mcu_erase_of_65536_units",
            [](FlashProgrammer& flash, const auto&) { return flash.eraseMcuApplication(65536); } },
        UnsendableCount { "negative_dsp_erase",
            [](FlashProgrammer& flash, const auto&) { return flash.eraseDspFlash(0x205000, -1); } },
        UnsendableCount { "dsp_erase_past_24_bits",
            [](FlashProgrammer& flash, const auto&) { return flash.eraseDspFlash(0x1000000, 1); } },
        UnsendableCount { "efm_erase_of_65536_units",
            [](FlashProgrammer& flash, const auto&) { return flash.eraseExternalFlash(0, 65536, 0); } }),
    [](const ::testing::TestParamInfo<UnsendableCount>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
