#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace calyra {

// Reads a firmware package field by field from an open binary file.
// Every read reports whether the file still had what was asked for.
class PackageLineReader {
public:
    explicit PackageLineReader(std::FILE* packageFile) noexcept
        : file(packageFile)
    {
    }

    // Reads bytes until a line feed or `maxBytes` bytes, whichever comes
    // first; the line feed (and a carriage return before it) belongs to the
    // line. The next read starts after the last byte taken. False when the
    // file ended before the first byte.
    bool readLine(std::size_t maxBytes, std::string& line);

    bool readByte(std::uint8_t& value);
    bool readLittleEndian32(std::uint32_t& value);

    // Bytes taken so far.
    std::uint64_t position() const noexcept { return consumed; }

    // True when a read failed for another reason than the end of the file.
    bool failed() const noexcept { return std::ferror(file) != 0; }

private:
    std::FILE* file;
    std::uint64_t consumed = 0;
};

} // namespace calyra
