#include "sim/FlashMemory.h"

#include <algorithm>

namespace calyra {

FlashMemory::FlashMemory(std::size_t sizeBytes)
    : bytes(sizeBytes, erasedByte)
{
}

bool FlashMemory::contains(std::size_t address, std::size_t length) const
{
    return address <= bytes.size() && length <= bytes.size() - address;
}

bool FlashMemory::erase(std::size_t address, std::size_t length)
{
    if (!contains(address, length))
        return false;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(address), length, erasedByte);
    return true;
}

bool FlashMemory::program(std::size_t address, const std::uint8_t* data, std::size_t length)
{
    if (!contains(address, length))
        return false;
    for (std::size_t i = 0; i < length; ++i)
        bytes[address + i] &= data[i];
    return true;
}

void FlashMemory::read(std::size_t address, std::uint8_t* destination, std::size_t length) const
{
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t at = address + i;
        destination[i] = at >= address && at < bytes.size() ? bytes[at] : erasedByte;
    }
}

} // namespace calyra
