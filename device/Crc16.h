#pragma once

#include <cstddef>
#include <cstdint>

namespace calyra {

// CRC-16/CCITT-FALSE: polynomial 0x1021, initial 0xFFFF, no reflection, no
// final XOR. Running it over a range plus its stored CRC gives zero when the
// data are intact.
std::uint16_t crc16(const std::uint8_t* bytes, std::size_t length);

// Stores the CRC of `length` bytes at `bytes`, high byte first, right after them.
void appendCrc16(std::uint8_t* bytes, std::size_t length);

} // namespace calyra
