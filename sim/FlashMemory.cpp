#include "sim/FlashMemory.h"

#include <algorithm>

namespace calyra {

FlashMemory::FlashMemory(std::size_t capacityBytes)
    : sizeBytes(capacityBytes)
    , pages((capacityBytes + pageBytes - 1) / pageBytes)
{
}

bool FlashMemory::contains(std::size_t address, std::size_t length) const
{
    return address <= sizeBytes && length <= sizeBytes - address;
}

std::vector<std::uint8_t>& FlashMemory::pageFor(std::size_t address)
{
    std::vector<std::uint8_t>& page = pages[address / pageBytes];
    if (page.empty())
        page.assign(pageBytes, erasedByte);
    return page;
}

bool FlashMemory::erase(std::size_t address, std::size_t length)
{
    if (!contains(address, length))
        return false;
    std::size_t at = address;
    const std::size_t end = address + length;
    while (at < end) {
        const std::size_t pageStart = at - at % pageBytes;
        const std::size_t pageEnd = std::min(end, pageStart + pageBytes);
        std::vector<std::uint8_t>& page = pages[at / pageBytes];
        if (at == pageStart && pageEnd == pageStart + pageBytes)
            std::vector<std::uint8_t>().swap(page);
        else if (!page.empty())
            std::fill(page.begin() + static_cast<std::ptrdiff_t>(at - pageStart),
                page.begin() + static_cast<std::ptrdiff_t>(pageEnd - pageStart), erasedByte);
        at = pageEnd;
    }
    return true;
}

bool FlashMemory::program(std::size_t address, const std::uint8_t* data, std::size_t length)
{
    if (!contains(address, length))
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t at = address + i;
        if (data[i] != erasedByte)
            pageFor(at)[at % pageBytes] &= data[i];
    }
    return true;
}

void FlashMemory::read(std::size_t address, std::uint8_t* destination, std::size_t length) const
{
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t at = address + i;
        const bool inside = at >= address && at < sizeBytes;
        const std::vector<std::uint8_t>* page = inside ? &pages[at / pageBytes] : nullptr;
        destination[i] = page != nullptr && !page->empty() ? (*page)[at % pageBytes] : erasedByte;
    }
}

} // namespace calyra
