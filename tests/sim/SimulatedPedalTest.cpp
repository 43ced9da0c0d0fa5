/*
 * Exercises one simulated pedal through raw reports: how it is listed and opened, how it answers
 * queries, how it stores presets, and how it restarts between application and bootloader. A test
 * opens the pedal, exchanges requests, and checks reply bytes or the pedal's own records of
 * messages and traffic. Two kinds of state carry over from one request to the next: the preset
 * addressed last, which title requests refer to, and the running mode, which decides what is
 * answered. A restart ends the open connection, so the pedal must be opened again.
 */
#include "tests/sim/RawReports.h"

#include "device/PedalGeometry.h"
#include "sim/FactoryContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace calyra {
namespace {

using namespace test;
using namespace protocol;

// Byte 1 tells application (0x00) from bootloader (0x01), bytes 2 to 7 hold the serial number, and
// bytes 8 and 9 the version and revision. The length and CRC are checked here, so callers look
// only at the fields.
Reply deviceInformation(SimulatedPedal& pedal)
{
    const Exchange info = exchange(pedal, numberedRequest(64, CMD_GET_PEDAL_INFO));
    EXPECT_EQ(info.received, 64);
    EXPECT_TRUE(crcHolds(info.reply, 10));
    return info.reply;
}

TEST(SimulatedPedal, EnumeratesOnlyAsThePedal)
{
    SimulatedPedal pedal;
    const std::vector<AttachedDevice> listed = pedal.attachedDevices(PedalGeometry::vendorId, PedalGeometry::productId);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().serialNumber, "VL4821");
    EXPECT_TRUE(pedal.attachedDevices(PedalGeometry::vendorId, 0x0001).empty());
    // A pedal opens only under its own path.
    EXPECT_FALSE(pedal.openPath("sim:another"));
    EXPECT_TRUE(pedal.openPath(listed.front().path));
}

TEST(SimulatedPedal, BothInformationQueriesAnswerWithTheRecord)
{
    SimulatedPedal pedal(quickRestarts());
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    // The two queries differ in command and in report number, yet the same record must come back
    // for both.
    for (const RawRequest& query :
        { numberedRequest(64, CMD_GET_PEDAL_INFO), unnumberedRequest(64, CMD_GET_FIRMWARE_VERSION) }) {
        const Exchange info = exchange(pedal, query);
        EXPECT_EQ(info.written, 64);
        ASSERT_EQ(info.received, 64);
        EXPECT_TRUE(crcHolds(info.reply, 10));
        EXPECT_EQ(info.reply[1], 0x00) << "application";
        EXPECT_TRUE(
            std::equal(FactoryContent::serialNumber.begin(), FactoryContent::serialNumber.end(), &info.reply[2]));
        EXPECT_EQ(info.reply[8], FactoryContent::firmwareVersion);
        EXPECT_EQ(info.reply[9], FactoryContent::firmwareRevision);
    }
}

TEST(SimulatedPedal, AnswersTheSameOnTheFrameClock)
{
    SimulatedPedal::Options options = quickRestarts();
    // Only the timing differs from the other tests; the content of the answer must not depend on
    // it.
    options.timing = SimulatedPedal::Timing::frameClock;
    SimulatedPedal pedal(options);
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    EXPECT_EQ(deviceInformation(pedal)[8], FactoryContent::firmwareVersion);
}

TEST(SimulatedPedal, ReadWithSmallerCapacityGetsTheStartOfTheReport)
{
    SimulatedPedal pedal(quickRestarts());
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    // 21 bytes are enough: byte 0, then 14 of title and 2 of CRC. No preset was addressed before,
    // so the title is that of preset 0.
    const Exchange title = exchange(pedal, numberedRequest(12, CMD_GET_TITLE), 21);
    ASSERT_EQ(title.received, 21);
    EXPECT_TRUE(crcHolds(title.reply, 14));
    const auto expected = FactoryContent::title(0);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), &title.reply[1]));
}

TEST(SimulatedPedal, PresetHalvesAndTitleComeFromTheAddressedPreset)
{
    SimulatedPedal pedal(quickRestarts());
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    const PresetRecord record = FactoryContent::preset(63);
    for (std::uint8_t half : { std::uint8_t { 0 }, std::uint8_t { 1 } }) {
        // Half 0 is bytes 0 to 57 of the record and half 1 is bytes 58 to 115. In the reply they
        // start at byte 1, with the CRC after them.
        const Exchange params = exchange(pedal, numberedRequest(12, CMD_GET_PARAMS, { half, 63 }));
        ASSERT_EQ(params.received, 64);
        EXPECT_TRUE(crcHolds(params.reply, 58));
        EXPECT_TRUE(std::equal(record.data() + 58 * half, record.data() + 58 * (half + 1), &params.reply[1]));
    }
    // The title request names no preset. It gets title 63 because the parameter reads before it
    // addressed preset 63, so this order matters.
    const Exchange title = exchange(pedal, numberedRequest(12, CMD_GET_TITLE), 21);
    const auto expected = FactoryContent::title(63);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), &title.reply[1]));
}

TEST(SimulatedPedal, StoresPresetHalvesAndTitlesWithAnIntactCrc)
{
    SimulatedPedal pedal(quickRestarts());
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    RawRequest setHalf = numberedRequest(64, CMD_SET_PARAMS, { 1, 5 });
    std::fill(&setHalf.bytes[4], &setHalf.bytes[62], 0xA5);
    // The CRC covers the preset number and the 58 data bytes, bytes 3 to 61, and fills bytes 62
    // and 63. The half number in byte 2 lies outside it.
    setHalf.withCrc(3, 59);
    EXPECT_EQ(exchange(pedal, setHalf, 12).reply[1], 0x00);

    // One byte, then exactly 14 characters padded with spaces, in bytes 3 to 16. It goes to preset
    // 5, which the request before it addressed.
    RawRequest setTitle = numberedRequest(
        21, CMD_SET_TITLE, { 0, 'N', 'e', 'w', ' ', 'T', 'i', 't', 'l', 'e', ' ', ' ', ' ', ' ', ' ' });
    setTitle.withCrc(2, 15);
    EXPECT_EQ(exchange(pedal, setTitle, 2).reply[1], 0x00);

    const Exchange half = exchange(pedal, numberedRequest(12, CMD_GET_PARAMS, { 1, 5 }));
    EXPECT_TRUE(std::all_of(&half.reply[1], &half.reply[59], [](std::uint8_t byte) { return byte == 0xA5; }));
    const Exchange title = exchange(pedal, numberedRequest(12, CMD_GET_TITLE), 21);
    EXPECT_TRUE(std::equal(&setTitle.bytes[3], &setTitle.bytes[17], &title.reply[1]));
}

TEST(SimulatedPedal, RejectsARequestWhoseCrcFails)
{
    SimulatedPedal pedal(quickRestarts());
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    RawRequest setHalf = numberedRequest(64, CMD_SET_PARAMS, { 0, 2 });
    setHalf.withCrc(3, 59);
    // The bit is flipped after the CRC was stored, so only the comparison can fail; the request is
    // otherwise valid.
    setHalf.bytes[10] ^= 1;
    EXPECT_TRUE(statusMeansError(exchange(pedal, setHalf).reply[1]));

    // An error status alone would not show that nothing was stored, so the half is read back and
    // compared with the factory content.
    const Exchange half = exchange(pedal, numberedRequest(12, CMD_GET_PARAMS, { 0, 2 }));
    const PresetRecord unchanged = FactoryContent::preset(2);
    EXPECT_TRUE(std::equal(unchanged.data(), unchanged.data() + 58, &half.reply[1]));
}

TEST(SimulatedPedal, TheApplicationDoesNotAnswerBootloaderCommands)
{
    SimulatedPedal pedal(quickRestarts());
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    // No answer at all is expected, not an error status.
    for (const RawRequest& request :
        { unnumberedRequest(65, CMD_ERASE_FLASH_MCU, { 1 }), unnumberedRequest(64, CMD_READ_PAGES_MCU),
            unnumberedRequest(65, CMD_SET_FIRMWARE_VERSION), numberedRequest(12, CMD_ERASE_EFM_MCU) }) {
        EXPECT_EQ(exchange(pedal, request).received, 0) << "command " << int(request.bytes[1]);
    }
}

TEST(SimulatedPedal, EnterBootloaderMessageRestartsThePedalInItsBootloader)
{
    SimulatedPedal::Options options = quickRestarts();
    // The delay opens a time span in which the pedal is gone, so that the empty list and the
    // failing write below can be observed. With no delay it would be back at once.
    options.bootloaderRestartDelayMs = 200;
    SimulatedPedal pedal(options);
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    const RawRequest enter = numberedRequest(12, MSG_ENTER_BOOTLOADER);
    ASSERT_EQ(pedal.write(enter.bytes.data(), enter.length), 12);

    EXPECT_TRUE(pedal.attachedDevices(PedalGeometry::vendorId, PedalGeometry::productId).empty());
    EXPECT_EQ(pedal.write(enter.bytes.data(), enter.length), -1);

    const auto programGivesUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
    // Asks every 10 ms until the pedal is listed again, and stops after 3 seconds so that a pedal
    // that stays away fails the test and does not hang it.
    while (pedal.attachedDevices(PedalGeometry::vendorId, PedalGeometry::productId).empty()
        && std::chrono::steady_clock::now() < programGivesUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(pedal.attachedDevices(PedalGeometry::vendorId, PedalGeometry::productId).empty());

    const RawRequest query = numberedRequest(64, CMD_GET_PEDAL_INFO);
    // Being listed again does not revive the old connection; only a new open does.
    EXPECT_EQ(pedal.write(query.bytes.data(), query.length), -1) << "the old handle is stale";
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    EXPECT_EQ(deviceInformation(pedal)[1], 0x01);
}

TEST(SimulatedPedal, BootloaderMessageRestartsThePedalInItsApplication)
{
    SimulatedPedal pedal(inBootloader());
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    EXPECT_EQ(deviceInformation(pedal)[1], 0x01);
    const RawRequest leave = unnumberedRequest(12, CMD_BOOTLOADER_MESSAGE);
    ASSERT_EQ(pedal.write(leave.bytes.data(), leave.length), 12);

    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    EXPECT_EQ(deviceInformation(pedal)[1], 0x00);
    EXPECT_EQ(pedal.mode(), PedalFirmware::Mode::application);
}

TEST(SimulatedPedal, RecordsOneWayMessagesWithoutAnsweringThem)
{
    SimulatedPedal pedal(quickRestarts());
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    // Neither message is answered or causes a restart, so the pedal's own record is the only trace
    // of it.
    for (const std::uint8_t code : { MSG_PRESETS_RESTORED, MSG_UPDATE_FAILED })
        EXPECT_EQ(exchange(pedal, numberedRequest(12, code)).received, 0);
    EXPECT_EQ(pedal.mode(), PedalFirmware::Mode::application);

    const auto messages = pedal.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].code, MSG_PRESETS_RESTORED);
    EXPECT_EQ(messages[1].code, MSG_UPDATE_FAILED);
    EXPECT_EQ(messages[1].reportNumber, numbered12);
}

TEST(SimulatedPedal, RecordsTheVersionThatLaterQueriesReport)
{
    SimulatedPedal pedal(inBootloader());
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    RawRequest setVersion = unnumberedRequest(65, CMD_SET_FIRMWARE_VERSION, { 0x30, 7 });
    // The CRC covers just the version and the revision, bytes 2 and 3, and is stored in bytes 4
    // and 5.
    setVersion.withCrc(2, 2);
    EXPECT_EQ(exchange(pedal, setVersion).reply[1], 0x00);

    // The query runs after a restart into the application, so the new version must outlast the
    // change of mode.
    exchange(pedal, unnumberedRequest(12, CMD_BOOTLOADER_MESSAGE));
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    const Reply info = deviceInformation(pedal);
    EXPECT_EQ(info[8], 0x30);
    EXPECT_EQ(info[9], 7);
}

TEST(SimulatedPedal, RecordsEveryReportBothWays)
{
    SimulatedPedal pedal(quickRestarts());
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    const RawRequest title = numberedRequest(12, CMD_GET_TITLE);
    exchange(pedal, title, 21);

    const auto traffic = pedal.traffic();
    ASSERT_EQ(traffic.size(), 2u);
    EXPECT_EQ(traffic[0].direction, SimulatedPedal::Report::Direction::received);
    // Directions are named from the pedal's side: the request counts as received. Only its 12 sent
    // bytes are recorded, not the whole buffer.
    EXPECT_EQ(traffic[0].bytes, std::vector<std::uint8_t>(title.bytes.begin(), title.bytes.begin() + 12));
    EXPECT_EQ(traffic[1].direction, SimulatedPedal::Report::Direction::sent);
    EXPECT_EQ(traffic[1].bytes.size(), 21u);

    // Cleared as well as switched off, so that the empty list at the end can only mean that the
    // new exchange was not recorded.
    pedal.clearTraffic();
    pedal.setRecordTraffic(false);
    exchange(pedal, title, 21);
    EXPECT_TRUE(pedal.traffic().empty());
}

} // namespace
} // namespace calyra
