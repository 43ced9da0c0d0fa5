/*
 * Pins down the exact bytes that the pedal commands put on the wire. A table pairs each operation
 * with the full list of requests it must cause, and small builders assemble those requests from
 * leading bytes, zero padding and a CRC. One test runs the table, each case on a fresh simulated
 * pedal in the mode the case names. Two more check selected requests of the long preset reads. The
 * comparisons count on the opening of the link adding no request of its own.
 */
#include "device/Crc16.h"
#include "tests/device/LinkFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace calyra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A request of `length` zero bytes with the given leading bytes.
Bytes request(std::size_t length, std::initializer_list<std::uint8_t> leading)
{
    Bytes bytes(length, 0);
    std::copy(leading.begin(), leading.end(), bytes.begin());
    return bytes;
}

// Takes its bytes by value, so the caller's request stays as it was. The CRC covers `count` bytes
// starting at `from`, and the request must already have room for two more bytes behind them.
Bytes withCrc(Bytes bytes, std::size_t from, std::size_t count)
{
    appendCrc16(&bytes[from], count);
    return bytes;
}

// The return value of the operation is not looked at: a case passes or fails by the requests
// alone.
struct RequestCase {
    const char* name;
    PedalFirmware::Mode mode;
    std::function<void(Pedal&)> operation;
    std::vector<Bytes> expected;
};

// Counts from 1 to 116, so no two bytes are equal and a swapped half or a shifted copy shows up in
// the comparison.
std::array<std::uint8_t, 116> countingBlock()
{
    std::array<std::uint8_t, 116> block {};
    std::iota(block.begin(), block.end(), 1);
    return block;
}

const std::uint8_t title[14] = { 'C', 'l', 'e', 'a', 'n', ' ', 'B', 'o', 'o', 's', 't', ' ', ' ', ' ' };

// Half 0 carries the block values 1 to 58 and half 1 the values 59 to 116. The CRC covers 59
// bytes, the preset number at byte 3 and the 58 data bytes, but not the half number at byte 2.
// That leaves bytes 62 and 63, the last two of the request, for the CRC.
Bytes setParams(int half, int preset)
{
    const auto block = countingBlock();
    Bytes bytes = request(64, { 0x3F, 0x07, static_cast<std::uint8_t>(half), static_cast<std::uint8_t>(preset) });
    std::copy_n(block.begin() + half * 58, 58, bytes.begin() + 4);
    return withCrc(bytes, 3, 59);
}

// The CRC covers 15 bytes: the flag at byte 2 and the 14 title characters after it.
Bytes setTitle(std::uint8_t flag)
{
    Bytes bytes = request(21, { 0x14, 0x09, flag });
    std::copy_n(title, 14, bytes.begin() + 3);
    return withCrc(bytes, 2, 15);
}

const std::vector<RequestCase>& requestCases()
{
    using Mode = PedalFirmware::Mode;
    // Addresses and sizes go out lowest byte first: the DSP erase at 0x209000 with 0x123 sends 00
    // 90 20 and then 23 01 00. A title request carries a flag but no preset number, unlike the two
    // requests for the halves before it, so the order within a list matters. The list is built
    // once and outlives the tests that hold a reference to it.
    static const std::vector<RequestCase> cases = {
        { "getPedalInfo", Mode::application,
            [](Pedal& pedal) {
                DeviceInfo::Reply reply;
                pedal.info.getPedalInfo(reply);
            },
            { request(64, { 0x3F, 0x00 }) } },
        { "getFirmwareVersion", Mode::bootloader,
            [](Pedal& pedal) {
                DeviceInfo::Reply reply;
                pedal.info.getFirmwareVersion(reply);
            },
            { request(64, { 0x00, 0x00 }) } },
        { "setFirmwareVersion", Mode::bootloader, [](Pedal& pedal) { pedal.info.setFirmwareVersion(0x12, 5); },
            { withCrc(request(65, { 0x00, 0x01, 0x12, 0x05 }), 2, 2) } },
        { "readOnePreset 63", Mode::application,
            [](Pedal& pedal) {
                OnePresetImage image;
                pedal.presets.readOnePreset(63, image);
            },
            { request(12, { 0x0B, 0x06, 0, 0x3F }), request(12, { 0x0B, 0x06, 1, 0x3F }),
                request(12, { 0x0B, 0x08, 1 }) } },
        { "writeOnePreset 5", Mode::application,
            [](Pedal& pedal) {
                const auto block = countingBlock();
                pedal.presets.writeOnePreset(5, block.data(), title);
            },
            { setParams(0, 5), setParams(1, 5), setTitle(1) } },
        { "sendMessage 0x24", Mode::application, [](Pedal& pedal) { pedal.link.sendMessage(0x24); },
            { request(12, { 0x0B, 0x24 }) } },
        { "sendBootloaderMessage", Mode::bootloader, [](Pedal& pedal) { pedal.link.sendBootloaderMessage(); },
            { request(12, { 0x00, 0x09 }) } },
        { "eraseMcuApplication 3", Mode::bootloader, [](Pedal& pedal) { pedal.flash.eraseMcuApplication(3); },
            { request(65, { 0x00, 0x02, 0x03, 0x00 }) } },
        { "eraseDspFlash", Mode::bootloader, [](Pedal& pedal) { pedal.flash.eraseDspFlash(0x209000, 0x123); },
            { request(65, { 0x00, 0x05, 0x00, 0x90, 0x20, 0x23, 0x01, 0x00 }) } },
        { "eraseExternalFlash", Mode::bootloader, [](Pedal& pedal) { pedal.flash.eraseExternalFlash(0x202000, 3, 0); },
            { request(12, { 0x0B, 0x0F, 0x00, 0x20, 0x20, 0x03, 0x00, 0x00 }) } },
    };
    return cases;
}

TEST(RequestBytes, EveryCommandSendsExactlyItsRequest)
{
    for (const RequestCase& c : requestCases()) {
        test::LinkFixture fixture({}, c.mode);
        c.operation(*fixture.pedal);
        // Compares the whole list, so an extra request, such as a retry, fails the case as much as
        // a wrong byte does.
        EXPECT_EQ(fixture.requests(), c.expected) << c.name;
    }
}

TEST(RequestBytes, ReadAllPresetsAsksEveryPresetInOrder)
{
    test::LinkFixture fixture;
    ReadAllImage image;
    ASSERT_EQ(fixture.pedal->presets.readAllPresets(image), Status::ok);
    const auto requests = fixture.requests();
    ASSERT_EQ(requests.size(), 192u);
    // The last preset's three requests start at 63 * 3 = 189. Its title is asked for with flag 0,
    // where reading a single preset uses flag 1.
    EXPECT_EQ(requests[189], request(12, { 0x0B, 0x06, 0, 63 }));
    EXPECT_EQ(requests[190], request(12, { 0x0B, 0x06, 1, 63 }));
    EXPECT_EQ(requests[191], request(12, { 0x0B, 0x08, 0 }));
}

TEST(RequestBytes, BackupReadAsksTitlesWithFullReports)
{
    test::LinkFixture fixture;
    SlotImage image;
    ASSERT_EQ(fixture.pedal->presets.readAllPresetsIntoSlots(image), Status::ok);
    // Index 2 is the first title, after the two halves of the first preset. Here it is a 64-byte
    // request, while readAllPresets asks for a title with 12 bytes.
    EXPECT_EQ(fixture.requests()[2], request(64, { 0x3F, 0x08, 0 }));
}

} // namespace
} // namespace calyra
