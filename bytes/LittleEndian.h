#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace calyra {

// Numbers as the pedal and the program's files hold them: lowest byte first,
// in 1 to 4 bytes (a preset's 16-bit frequencies, a flash address's 24 bits,
// a package's 32-bit sizes, a history frame's lengths).
class LittleEndian {
public:
    static constexpr std::size_t mostBytes = 4;

    // The number in `count` bytes at `bytes`, lowest first.
    static constexpr std::uint32_t read(const std::uint8_t* bytes, std::size_t count)
    {
        std::uint32_t value = 0;
        for (std::size_t i = count; i-- > 0;)
            value = value << 8 | bytes[i];
        return value;
    }
    static constexpr std::uint16_t read16(const std::uint8_t* bytes)
    {
        return static_cast<std::uint16_t>(read(bytes, 2));
    }
    static constexpr std::uint32_t read32(const std::uint8_t* bytes) { return read(bytes, 4); }

    // The low `count` bytes of `value` into `destination`, lowest first;
    // higher bytes of `value` are left out.
    static constexpr void write(std::uint8_t* destination, std::uint32_t value, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            destination[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }

    static void append(std::vector<std::uint8_t>& bytes, std::uint32_t value, std::size_t count)
    {
        const std::size_t start = bytes.size();
        bytes.resize(start + count);
        write(bytes.data() + start, value, count);
    }
};

} // namespace calyra
