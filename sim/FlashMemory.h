#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace calyra {

// One NOR flash array: erasing sets bytes to 0xFF, programming can only clear
// bits, as on the pedal's parts. Every access is checked against the size.
// Only pages that hold programmed bits take memory: a simulated pedal's
// megabytes of erased flash cost nothing.
class FlashMemory {
public:
    static constexpr std::uint8_t erasedByte = 0xFF;

    explicit FlashMemory(std::size_t capacityBytes);

    std::size_t size() const { return sizeBytes; }
    bool contains(std::size_t address, std::size_t length) const;

    // False (nothing changed) when the range leaves the array.
    bool erase(std::size_t address, std::size_t length);
    // Clears the bits that are 0 in `data`; false (nothing changed) when the
    // range leaves the array.
    bool program(std::size_t address, const std::uint8_t* data, std::size_t length);
    // Bytes past the end of the array read as erased.
    void read(std::size_t address, std::uint8_t* destination, std::size_t length) const;

private:
    static constexpr std::size_t pageBytes = 4096;

    // The page holding `address`, made when it was erased.
    std::vector<std::uint8_t>& pageFor(std::size_t address);

    std::size_t sizeBytes;
    // Each page, empty while it is erased.
    std::vector<std::vector<std::uint8_t>> pages;
};

} // namespace calyra
