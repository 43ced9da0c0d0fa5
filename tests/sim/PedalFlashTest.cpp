/*
 * Sends raw erase, write and read requests to a pedal running its bootloader and checks which byte
 * of which memory each packet reaches. Data arrives 60 bytes at a time in numbered groups, and the
 * pedal places each packet by its group and by how many packets of that group came before. An
 * erase has to precede the writes, since programming only clears bits. Results are read back
 * either through the pedal's own read command or from a snapshot of its memory.
 */
#include "tests/sim/RawReports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace calyra {
namespace {

using namespace test;
using namespace protocol;

class BootloaderPedal : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pedal.openPath(pedal.devicePath())); }

    // A page-group packet of the MCU area: marker, group, 60 bytes of `fill`.
    Exchange writeMcuPacket(std::uint8_t marker, std::uint8_t group, std::uint8_t fill)
    {
        // Bytes 0 to 3 hold the report number, command, marker and group. The fill covers bytes 4
        // to 63, and byte 64 stays zero.
        RawRequest packet = unnumberedRequest(65, CMD_WRITE_PAGES_MCU, { marker, group });
        std::fill(&packet.bytes[4], &packet.bytes[64], fill);
        return exchange(pedal, packet);
    }

    // The request carries no address: the pedal hands out the next 64 bytes each time, so the
    // result begins wherever earlier reads stopped. The whole reply is data, without a status
    // byte.
    std::vector<std::uint8_t> readMcuChunks(int count)
    {
        std::vector<std::uint8_t> bytes;
        for (int chunk = 0; chunk < count; ++chunk) {
            const Exchange read = exchange(pedal, unnumberedRequest(64, CMD_READ_PAGES_MCU));
            EXPECT_EQ(read.received, 64);
            bytes.insert(bytes.end(), read.reply.begin(), read.reply.end());
        }
        return bytes;
    }

    SimulatedPedal pedal { inBootloader() };
};

TEST_F(BootloaderPedal, PacketsLandByGroupAndOrderAndReadBackInChunks)
{
    // Both groups must be erased before the first packet, as the 0xFF checks between the packets
    // rely on it.
    ASSERT_EQ(exchange(pedal, unnumberedRequest(65, CMD_ERASE_FLASH_MCU, { 2, 0 })).reply[1], 0x00);
    writeMcuPacket(127, 0, 0x11);
    writeMcuPacket(126, 0, 0x22);
    // Marker 1 would be near the end of a full group, yet this packet lands at the start of group
    // 1. Place follows arrival; the marker counts down and 0 ends the group.
    writeMcuPacket(1, 1, 0x33);
    EXPECT_EQ(writeMcuPacket(0, 1, 0x44).reply[1], 0x00);

    constexpr int groupBytes = 15 * 512;
    // 7680 bytes are 120 chunks. The two extra chunks add 128 bytes, enough for the 120 bytes that
    // the packets of group 1 fill.
    const std::vector<std::uint8_t> area = readMcuChunks(groupBytes / 64 + 2);
    auto run = [&area](int from, int to, std::uint8_t value) {
        return std::all_of(area.begin() + from, area.begin() + to, [value](std::uint8_t b) { return b == value; });
    };
    EXPECT_TRUE(run(0, 60, 0x11));
    EXPECT_TRUE(run(60, 120, 0x22));
    EXPECT_TRUE(run(120, groupBytes, 0xFF));
    EXPECT_TRUE(run(groupBytes, groupBytes + 60, 0x33)) << "a new group starts at its own first packet";
    EXPECT_TRUE(run(groupBytes + 60, groupBytes + 120, 0x44));
}

TEST_F(BootloaderPedal, TheFinalPacketFillsOnlyTheLastPage)
{
    exchange(pedal, unnumberedRequest(65, CMD_ERASE_FLASH_MCU, { 1, 0 }));
    // Eight packets of 60 bytes fill bytes 0 to 479, so the final packet starts at 480 with only
    // 32 bytes left in the 512-byte page. Its other 28 bytes must not reach the next page.
    for (int packet = 0; packet < 8; ++packet)
        writeMcuPacket(1, 0, 0x33);
    EXPECT_EQ(writeMcuPacket(0, 0, 0x44).reply[1], 0x00);

    const std::vector<std::uint8_t> area = readMcuChunks(10);
    EXPECT_TRUE(std::all_of(area.begin() + 480, area.begin() + 512, [](std::uint8_t b) { return b == 0x44; }));
    EXPECT_TRUE(std::all_of(area.begin() + 512, area.end(), [](std::uint8_t b) { return b == 0xFF; }))
        << "what the final packet carries past the page is padding";
}

TEST_F(BootloaderPedal, VerificationReadsStartAgainAfterAWrite)
{
    exchange(pedal, unnumberedRequest(65, CMD_ERASE_FLASH_MCU, { 1, 0 }));
    writeMcuPacket(127, 0, 0x5A);
    // Two chunks are read so that the read position stands at byte 128, which is still erased. If
    // the next write did not reset it, the last check would see 0xFF.
    EXPECT_EQ(readMcuChunks(2)[0], 0x5A);
    writeMcuPacket(127, 0, 0x5A);
    EXPECT_EQ(readMcuChunks(1)[0], 0x5A) << "the first read after a write is chunk 0";
}

TEST_F(BootloaderPedal, EfmPacketsAreEchoedAndPlacedFromTheirArea)
{
    ASSERT_EQ(
        exchange(pedal, numberedRequest(12, CMD_ERASE_EFM_MCU, { 0x00, 0x20, 0x20, 3, 0, 0 }), 12).reply[1], 0x00);
    RawRequest packet = numberedRequest(64, CMD_WRITE_RESET_DATA, { 1, 0x00 });
    // The values run from 0 to 177 in steps of 3 without repeating, so a shifted echo or a shifted
    // write cannot match.
    for (std::size_t i = 0; i < 60; ++i)
        packet.bytes[4 + i] = static_cast<std::uint8_t>(i * 3);
    const Exchange reply = exchange(pedal, packet, 63);
    ASSERT_EQ(reply.received, 63);
    EXPECT_EQ(reply.reply[1], 0x00);
    // The echo follows the status byte, so packet byte 4 comes back as reply byte 2.
    EXPECT_TRUE(std::equal(&packet.bytes[4], &packet.bytes[64], &reply.reply[2]));

    const PedalMemory memory = pedal.memorySnapshot();
    std::array<std::uint8_t, 60> stored {};
    // A group in this memory takes 3840 bytes, 64 packets of 60, so the first packet of group 1
    // lies that far from the start of the area.
    memory.efm().read(PedalMemory::efmFactoryAddress + 3840, stored.data(), stored.size());
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), &packet.bytes[4])) << "group 1 of the factory data";
}

// The program compares the echo with the packet it sent: a damaged reply must
// damage what it compares.
TEST(FaultyBootloaderPedal, ACrcFaultChangesTheEchoOfAFlashPacket)
{
    SimulatedPedal::Options options = inBootloader();
    // Aimed at request 2 because the erase is request 1. The count of one is then used up, and the
    // same packet sent again is echoed intact.
    ASSERT_TRUE(options.faults.addWord("crc:1@2"));
    SimulatedPedal pedal(std::move(options));
    ASSERT_TRUE(pedal.openPath(pedal.devicePath()));
    ASSERT_EQ(
        exchange(pedal, numberedRequest(12, CMD_ERASE_EFM_MCU, { 0x00, 0x20, 0x20, 3, 0, 0 }), 12).reply[1], 0x00);
    RawRequest packet = numberedRequest(64, CMD_WRITE_RESET_DATA, { 1, 0x00 });
    for (std::size_t i = 0; i < 60; ++i)
        packet.bytes[4 + i] = static_cast<std::uint8_t>(i * 3);

    const Exchange damaged = exchange(pedal, packet, 63);
    const Exchange whole = exchange(pedal, packet, 63);

    EXPECT_FALSE(std::equal(&packet.bytes[4], &packet.bytes[64], &damaged.reply[2]));
    EXPECT_TRUE(std::equal(&packet.bytes[4], &packet.bytes[64], &whole.reply[2]));
}

TEST_F(BootloaderPedal, DspPacketsGoToTheImageOfTheirCode)
{
    exchange(pedal, unnumberedRequest(65, CMD_ERASE_FLASH_DSP, { 0x00, 0x90, 0x20, 1, 0, 0 }));
    RawRequest packet = unnumberedRequest(65, CMD_WRITE_DSP_FIRMWARE, { 0, 0 });
    std::fill(&packet.bytes[4], &packet.bytes[64], 0x77);
    exchange(pedal, packet);
    // The same packet again: the second copy must continue at byte 60, which the 120-byte
    // comparison below depends on.
    const Exchange second = exchange(pedal, packet);
    EXPECT_EQ(second.reply[1], 0x00);
    EXPECT_TRUE(std::equal(&packet.bytes[4], &packet.bytes[64], &second.reply[2]));

    std::array<std::uint8_t, 120> stored {};
    pedal.memorySnapshot().dsp().read(PedalMemory::dspFirmwareAddress, stored.data(), stored.size());
    EXPECT_TRUE(std::all_of(stored.begin(), stored.end(), [](std::uint8_t b) { return b == 0x77; }));
}

TEST_F(BootloaderPedal, ErasesThatLeaveTheirMemoryOrUnitSayError)
{
    // The first asks for more units than the area has. The second starts one byte past the address
    // that the DSP test erases, so it is off its block boundary.
    const RawRequest refused[] = {
        unnumberedRequest(65, CMD_ERASE_FLASH_MCU, { 0xFF, 0x00 }),
        unnumberedRequest(65, CMD_ERASE_FLASH_DSP, { 0x01, 0x90, 0x20, 1, 0, 0 }),
        numberedRequest(12, CMD_ERASE_EFM_MCU, { 0, 0, 0, 1, 0, 1 }),
    };
    for (const RawRequest& request : refused)
        EXPECT_TRUE(statusMeansError(exchange(pedal, request).reply[1])) << "command " << int(request.bytes[1]);
}

} // namespace
} // namespace calyra
