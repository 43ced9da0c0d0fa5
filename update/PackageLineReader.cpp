#include "update/PackageLineReader.h"

namespace calyra {

bool PackageLineReader::readLine(std::size_t maxBytes, std::string& line)
{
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
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint8_t byte = 0;
        if (!readByte(byte))
            return false;
        result |= static_cast<std::uint32_t>(byte) << shift;
    }
    value = result;
    return true;
}

} // namespace calyra
