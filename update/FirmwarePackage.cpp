#include "update/FirmwarePackage.h"

#include "files/FileHandle.h"
#include "platform/FileAccess.h"
#include "update/PackageLineReader.h"
#include "update/UpdatePlan.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace calyra {

namespace {

Outcome cannotOpen(int errorNumber)
{
    const std::error_code reason(errorNumber != 0 ? errorNumber : EIO, std::generic_category());
    return Outcome::failure(Status::badFile, reason.message(), reason);
}

// A header as far as it was read, and why a package that is not whole is
// refused, where more can be said than that it is none.
struct HeaderReading {
    PackageHeader header;
    std::string problem;
    FileFault fault = FileFault::wrongKind;

    bool refuse(std::string why, FileFault whatIsWrong)
    {
        problem = std::move(why);
        fault = whatIsWrong;
        return false;
    }
};

bool measure(std::FILE* file, std::uint64_t& sizeBytes)
{
    if (::fseeko(file, 0, SEEK_END) != 0)
        return false;
    const off_t end = ::ftello(file);
    if (end < 0 || ::fseeko(file, 0, SEEK_SET) != 0)
        return false;
    sizeBytes = static_cast<std::uint64_t>(end);
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool readSignature(PackageLineReader& reader)
{
    std::string line;
    reader.readLine(FirmwarePackage::signatureLineMaxBytes, line);
    return line.size() >= FirmwarePackage::signatureSize
        && std::memcmp(line.data(), FirmwarePackage::signature, FirmwarePackage::signatureSize) == 0;
}

bool readVersion(PackageLineReader& reader, PackageHeader& header)
{
    if (!reader.readByte(header.info.versionByte1) || !reader.readByte(header.info.versionByte2))
        return false;
    header.versionText = FirmwarePackage::versionText(header.info.versionByte1, header.info.versionByte2);
    return true;
}

// Every text line takes at least one byte, so a count larger than what is
// left of the file cannot be honest; nor can one beyond the cap on the text,
// whatever the file holds. Lines are taken as they come, nothing is set
// aside for the count beforehand.
bool readTextLines(PackageLineReader& reader, std::uint64_t fileSizeBytes, HeaderReading& reading)
{
    std::string line;
    if (!reader.readLine(FirmwarePackage::countLineMaxBytes, line))
        return false;
    const long long count = FirmwarePackage::countFromLine(line);
    if (count <= 0)
        return true;
    if (count > FirmwarePackage::mostTextLines)
        return reading.refuse("The package announces " + std::to_string(count) + " lines of text; at most "
                + std::to_string(FirmwarePackage::mostTextLines) + " are read.",
            FileFault::overLimit);
    if (static_cast<std::uint64_t>(count) > fileSizeBytes - reader.position())
        return false;
    for (long long index = 0; index < count; ++index) {
        if (!reader.readLine(FirmwarePackage::textLineMaxBytes, line))
            return false;
        reading.header.textLines.push_back(line);
    }
    return true;
}

bool readSizes(PackageLineReader& reader, FirmwarePackageInfo& info)
{
    return reader.readLittleEndian32(info.mcuImageSize) && reader.readLittleEndian32(info.dspBootloaderSize)
        && reader.readLittleEndian32(info.dspFirmwareSize1) && reader.readLittleEndian32(info.dspFirmwareSize2);
}

// A download cut short is the likeliest wrong file: it says where it ends
// and where it should.
std::string cutShort(std::uint64_t fileSizeBytes, std::uint64_t promisedBytes)
{
    return "The file ends at byte " + std::to_string(fileSizeBytes) + " where its sizes promise "
        + std::to_string(promisedBytes) + ": it was cut short.";
}

// Both blocks must lie inside the file, at offsets that the 32-bit fields
// can hold.
bool placeBlocks(std::uint64_t headerBytes, std::uint64_t fileSizeBytes, HeaderReading& reading)
{
    FirmwarePackageInfo& info = reading.header.info;
    const std::uint64_t blockBOffset = headerBytes + info.mcuImageSize;
    const std::uint64_t blockBEnd = blockBOffset + info.dspBootloaderSize + info.dspFirmwareSize();
    if (blockBEnd > fileSizeBytes)
        return reading.refuse(cutShort(fileSizeBytes, blockBEnd), FileFault::cutShort);
    if (blockBEnd > std::numeric_limits<std::uint32_t>::max())
        return false;
    info.blockAOffset = static_cast<std::uint32_t>(headerBytes);
    info.blockBOffset = static_cast<std::uint32_t>(blockBOffset);
    return true;
}

} // namespace

Expected<PackageHeader> FirmwarePackage::open(const std::filesystem::path& path)
{
    errno = 0;
    FileHandle file(platform::openFile(path, "rb"));
    if (!file)
        return cannotOpen(errno);
    return read(file.get());
}

Expected<PackageHeader> FirmwarePackage::read(std::FILE* file)
{
    std::uint64_t fileSizeBytes = 0;
    errno = 0;
    if (!measure(file, fileSizeBytes))
        return cannotOpen(errno);

    HeaderReading reading;
    PackageLineReader reader(file);
    const bool signedPackage = readSignature(reader);
    const bool complete = signedPackage && readVersion(reader, reading.header)
        && readTextLines(reader, fileSizeBytes, reading) && readSizes(reader, reading.header.info)
        && placeBlocks(reader.position(), fileSizeBytes, reading);
    if (reader.failed())
        return cannotOpen(errno);
    // Past the signature every read fails only where the file ends.
    if (!complete && signedPackage && reading.problem.empty())
        reading.refuse(
            "The file ends at byte " + std::to_string(fileSizeBytes) + ", inside its header: it was cut short.",
            FileFault::cutShort);
    if (!complete)
        return Outcome::failure(
            Status::badFile, reading.problem.empty() ? "not a firmware package" : reading.problem, reading.fault);
    // Refused before anything is erased: a block larger than its flash area
    // would be cut to the packets' group numbers and written over the area's start.
    if (std::string misfit = UpdatePlan(reading.header.info).misfit(); !misfit.empty())
        return Outcome::failure(Status::badFile, std::move(misfit), FileFault::overLimit);
    return reading.header;
}

std::string FirmwarePackage::versionText(std::uint8_t versionByte1, std::uint8_t versionByte2)
{
    return "Firmware " + std::to_string(versionByte1 >> 4) + "." + std::to_string(versionByte1 & 0x0F) + "."
        + std::to_string(versionByte2);
}

long long FirmwarePackage::countFromLine(const std::string& line)
{
    std::size_t index = 0;
    while (index < line.size() && isBlank(line[index]))
        ++index;
    bool negative = false;
    if (index < line.size() && (line[index] == '+' || line[index] == '-')) {
        negative = line[index] == '-';
        ++index;
    }
    long long value = 0;
    // The line is at most 9 bytes, so the value stays far from overflowing;
    // the bound keeps that true for any caller.
    while (index < line.size() && line[index] >= '0' && line[index] <= '9' && value < 1000000000000LL) {
        value = value * 10 + (line[index] - '0');
        ++index;
    }
    return negative ? -value : value;
}

} // namespace calyra
