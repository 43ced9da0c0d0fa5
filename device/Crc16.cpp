/*
 * Computes the checksum a byte at a time through a 256-entry table built at compile time, and
 * stores it behind the data.
 */
#include "device/Crc16.h"

#include <array>

namespace calyra {

namespace {

constexpr std::array<std::uint16_t, 256> makeTable()
{
    std::array<std::uint16_t, 256> table {};
    for (unsigned value = 0; value < 256; ++value) {
        // Value 1 starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth gives
        // 0x1021.
        std::uint16_t crc = static_cast<std::uint16_t>(value << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        table[value] = crc;
    }
    return table;
}

constexpr auto crcTable = makeTable();

} // namespace

std::uint16_t crc16(const std::uint8_t* bytes, std::size_t length)
{
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i)
        crc = static_cast<std::uint16_t>((crc << 8) ^ crcTable[((crc >> 8) ^ bytes[i]) & 0xFF]);
    return crc;
}

// The buffer needs room for length + 2 bytes.
void appendCrc16(std::uint8_t* bytes, std::size_t length)
{
    const std::uint16_t crc = crc16(bytes, length);
    bytes[length] = static_cast<std::uint8_t>(crc >> 8);
    bytes[length + 1] = static_cast<std::uint8_t>(crc & 0xFF);
}

} // namespace calyra
