/*
 * Checks that numbers are laid out lowest byte first when read, written into a buffer or appended
 * to a vector. One table of values with their expected bytes drives all three directions, and the
 * remaining tests cover truncation and the fixed-width reads.
 */
#include "bytes/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace calyra {
namespace {

struct NumberCase {
    const char* name;
    std::uint32_t value;
    std::vector<std::uint8_t> bytes;
};

class LittleEndianNumber : public ::testing::TestWithParam<NumberCase> { };

TEST_P(LittleEndianNumber, ReadsAndWritesItLowestByteFirst)
{
    const NumberCase& number = GetParam();
    EXPECT_EQ(LittleEndian::read(number.bytes.data(), number.bytes.size()), number.value);

    // The 0xEE filler occurs in no expected byte, so a position left unwritten shows up in the
    // comparison.
    std::vector<std::uint8_t> written(number.bytes.size(), 0xEE);
    LittleEndian::write(written.data(), number.value, written.size());
    EXPECT_EQ(written, number.bytes);

    // The byte already present must stay in front, with the number following it.
    std::vector<std::uint8_t> appended { 0x55 };
    LittleEndian::append(appended, number.value, number.bytes.size());
    EXPECT_EQ(std::vector<std::uint8_t>(appended.begin() + 1, appended.end()), number.bytes);
    EXPECT_EQ(appended.front(), 0x55);
}

INSTANTIATE_TEST_SUITE_P(LittleEndian, LittleEndianNumber,
    ::testing::Values(NumberCase { "EraseCountIn2Bytes", 0x0123, { 0x23, 0x01 } },
        NumberCase { "FlashAddressIn3Bytes", 0x0ABCDE, { 0xDE, 0xBC, 0x0A } },
        NumberCase { "PackageSizeIn4Bytes", 0x89ABCDEF, { 0xEF, 0xCD, 0xAB, 0x89 } },
        NumberCase { "HighestIn4Bytes", 0xFFFFFFFF, { 0xFF, 0xFF, 0xFF, 0xFF } },
        NumberCase { "ZeroIn1Byte", 0, { 0x00 } }),
    [](const ::testing::TestParamInfo<NumberCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(LittleEndian, WritingLeavesOutTheBytesAboveTheCount)
{
    std::uint8_t written[3] = { 0, 0, 0x77 };
    LittleEndian::write(written, 0x12345678, 2);
    EXPECT_EQ(written[0], 0x78);
    EXPECT_EQ(written[1], 0x56);
    EXPECT_EQ(written[2], 0x77);
}

TEST(LittleEndian, ReadsTheWidthsNamedForThem)
{
    // The low two bytes give 0x10 + 0x27 * 256 = 16 + 9984 = 10000. Being static_asserts, these
    // checks fail the build, not the run.
    constexpr std::uint8_t bytes[4] = { 0x10, 0x27, 0x01, 0x80 };
    static_assert(LittleEndian::read16(bytes) == 10000);
    static_assert(LittleEndian::read32(bytes) == 0x80012710);
}

} // namespace
} // namespace calyra
