/*
 * Takes bytes one by one from a stdio stream and counts each, so position() is relative to where
 * this reader began.
 */
#include "update/PackageLineReader.h"

#include "bytes/LittleEndian.h"

namespace calyra {

bool PackageLineReader::readLine(std::size_t maxBytes, std::string& line)
{
    // A line longer than `maxBytes` comes back in pieces over several calls; a piece without a
    // line feed was ended by the limit or by the end of the file.
    line.clear();
    while (line.size() < maxBytes) {
        const int next = std::getc(file);
        if (next == EOF)
            break;
        line.push_back(static_cast<char>(next));
        if (next == '\n')
            break;
    }
    consumed += line.size();
    return !line.empty();
}

bool PackageLineReader::readByte(std::uint8_t& value)
{
    const int next = std::getc(file);
    if (next == EOF)
        return false;
    value = static_cast<std::uint8_t>(next);
    ++consumed;
    return true;
}

bool PackageLineReader::readLittleEndian32(std::uint32_t& value)
{
    // Collected locally, so `value` is unchanged when the file ends early, though the bytes
    // already taken stay counted.
    std::uint8_t bytes[4] {};
    for (std::uint8_t& byte : bytes) {
        if (!readByte(byte))
            return false;
    }
    value = LittleEndian::read32(bytes);
    return true;
}

} // namespace calyra
