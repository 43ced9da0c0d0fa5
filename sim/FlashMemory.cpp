/*
 * Models the array as pages allocated on demand, an empty page standing for one full of erased
 * bytes. `program` allocates a page only when given a byte that isn't erased, `erase` frees the
 * pages it covers whole, and `read` supplies erased bytes for empty ones. Each walks its range
 * page by page, and the two that write check the whole range before they change anything.
 */
#include "sim/FlashMemory.h"

#include <algorithm>

namespace calyra {

// The page count rounds up: 5000 bytes take two pages of 4096.
FlashMemory::FlashMemory(std::size_t capacityBytes)
    : sizeBytes(capacityBytes)
    , pages((capacityBytes + pageBytes - 1) / pageBytes)
{
}

bool FlashMemory::contains(std::size_t address, std::size_t length) const
{
    // Subtracting, rather than adding `length` to `address`, avoids wrap-around with a huge
    // length; the first test keeps the difference from going below zero.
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
        // Erasing 100 bytes at 4090 takes 6 from the first page, then 94 from the second.
        const std::size_t pageStart = at - at % pageBytes;
        const std::size_t pageEnd = std::min(end, pageStart + pageBytes);
        std::vector<std::uint8_t>& page = pages[at / pageBytes];
        // Swapping with an empty vector releases the memory, which `clear` need not do. A partly
        // covered page is filled instead, and an empty one already reads as erased.
        if (at == pageStart && pageEnd == pageStart + pageBytes)
            std::vector<std::uint8_t>().swap(page);
        else if (!page.empty())
            std::fill(page.begin() + static_cast<std::ptrdiff_t>(at - pageStart),
                page.begin() + static_cast<std::ptrdiff_t>(pageEnd - pageStart), erasedByte);
        at = pageEnd;
    }
    return true;
}

// A page at a time: programming only clears bits, and a stretch of erased
// bytes leaves an unprogrammed page unallocated.
bool FlashMemory::program(std::size_t address, const std::uint8_t* data, std::size_t length)
{
    if (!contains(address, length))
        return false;
    for (std::size_t done = 0; done < length;) {
        const std::size_t at = address + done;
        const std::size_t offset = at % pageBytes;
        const std::size_t chunk = std::min(length - done, pageBytes - offset);
        const std::uint8_t* source = data + done;
        if (std::any_of(source, source + chunk, [](std::uint8_t byte) { return byte != erasedByte; })) {
            std::uint8_t* target = pageFor(at).data() + offset;
            for (std::size_t i = 0; i < chunk; ++i)
                target[i] &= source[i];
        }
        done += chunk;
    }
    return true;
}

// Bytes past the end of the flash read as erased.
void FlashMemory::read(std::size_t address, std::uint8_t* destination, std::size_t length) const
{
    for (std::size_t done = 0; done < length;) {
        const std::size_t at = address + done;
        // The first test catches an address that wrapped past the largest `std::size_t`.
        if (at < address || at >= sizeBytes) {
            std::fill_n(destination + done, length - done, erasedByte);
            return;
        }
        const std::size_t offset = at % pageBytes;
        const std::size_t chunk = std::min({ length - done, pageBytes - offset, sizeBytes - at });
        const std::vector<std::uint8_t>& page = pages[at / pageBytes];
        if (page.empty())
            std::fill_n(destination + done, chunk, erasedByte);
        else
            std::copy_n(page.data() + offset, chunk, destination + done);
        done += chunk;
    }
}

} // namespace calyra
