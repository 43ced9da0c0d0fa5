/*
 * Checks crc16 against a known value and the rule that tells error statuses apart.
 */
#include "device/Crc16.h"
#include "device/PedalProtocol.h"

#include <gtest/gtest.h>

#include <cstring>

namespace calyra {
namespace {

TEST(Crc16, StandardCheckValueAndSelfCheck)
{
    std::uint8_t bytes[11];
    std::memcpy(bytes, "123456789", 9);
    EXPECT_EQ(crc16(bytes, 9), 0x29B1);

    appendCrc16(bytes, 9);
    EXPECT_EQ(bytes[9], 0x29);
    EXPECT_EQ(bytes[10], 0xB1);
    // Data followed by its own CRC, high byte first, gives 0.
    EXPECT_EQ(crc16(bytes, 11), 0);
}

TEST(StatusByte, ErrorWhenFourOrMoreBitsAreSet)
{
    struct Case {
        std::uint8_t status;
        bool error;
    };
    // 0x0B has three set bits and passes; 0x55 has four, spread out, and fails.
    const Case cases[] = { { 0x00, false }, { 0x07, false }, { 0x0B, false }, { 0x0F, true }, { 0xF0, true },
        { 0xFF, true }, { 0x55, true } };
    for (const Case& c : cases)
        EXPECT_EQ(protocol::statusMeansError(c.status), c.error) << int(c.status);
}

} // namespace
} // namespace calyra
