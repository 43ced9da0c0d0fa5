#include "update/FirmwarePackage.h"

#include "files/FileHandle.h"
#include "platform/FileAccess.h"
#include "update/PackageLineReader.h"
#include "update/UpdatePlan.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace calyra {

namespace {

PackageOpenResult cannotOpen(int errorNumber)
{
    PackageOpenResult result;
    result.kind = PackageOpenResult::Kind::cannotOpen;
    result.errorNumber = errorNumber != 0 ? errorNumber : EIO;
    return result;
}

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

bool readVersion(PackageLineReader& reader, PackageOpenResult& result)
{
    if (!reader.readByte(result.info.versionByte1) || !reader.readByte(result.info.versionByte2))
        return false;
    result.versionText = FirmwarePackage::versionText(result.info.versionByte1, result.info.versionByte2);
    return true;
}

// Every text line takes at least one byte, so a count larger than what is
// left of the file cannot be honest; nor can one beyond the cap on the text,
// whatever the file holds. Lines are taken as they come, nothing is set
// aside for the count beforehand.
bool readTextLines(PackageLineReader& reader, std::uint64_t fileSizeBytes, PackageOpenResult& result)
{
    std::string line;
    if (!reader.readLine(FirmwarePackage::countLineMaxBytes, line))
        return false;
    const long long count = FirmwarePackage::countFromLine(line);
    if (count <= 0)
        return true;
    if (count > FirmwarePackage::mostTextLines) {
        result.problem = "The package announces " + std::to_string(count) + " lines of text; at most "
            + std::to_string(FirmwarePackage::mostTextLines) + " are read.";
        return false;
    }
    if (static_cast<std::uint64_t>(count) > fileSizeBytes - reader.position())
        return false;
    for (long long index = 0; index < count; ++index) {
        if (!reader.readLine(FirmwarePackage::textLineMaxBytes, line))
            return false;
        result.textLines.push_back(line);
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
bool placeBlocks(
    std::uint64_t headerBytes, std::uint64_t fileSizeBytes, FirmwarePackageInfo& info, PackageOpenResult& result)
{
    const std::uint64_t blockBOffset = headerBytes + info.mcuImageSize;
    const std::uint64_t blockBEnd = blockBOffset + info.dspBootloaderSize + info.dspFirmwareSize();
    if (blockBEnd > fileSizeBytes) {
        result.problem = cutShort(fileSizeBytes, blockBEnd);
        return false;
    }
    if (blockBEnd > std::numeric_limits<std::uint32_t>::max())
        return false;
    info.blockAOffset = static_cast<std::uint32_t>(headerBytes);
    info.blockBOffset = static_cast<std::uint32_t>(blockBOffset);
    return true;
}

} // namespace

PackageOpenResult FirmwarePackage::open(const std::filesystem::path& path)
{
    errno = 0;
    FileHandle file(platform::openFile(path, "rb"));
    if (!file)
        return cannotOpen(errno);
    return read(file.get());
}

PackageOpenResult FirmwarePackage::read(std::FILE* file)
{
    std::uint64_t fileSizeBytes = 0;
    errno = 0;
    if (!measure(file, fileSizeBytes))
        return cannotOpen(errno);

    PackageOpenResult result;
    PackageLineReader reader(file);
    const bool signedPackage = readSignature(reader);
    const bool complete = signedPackage && readVersion(reader, result) && readTextLines(reader, fileSizeBytes, result)
        && readSizes(reader, result.info) && placeBlocks(reader.position(), fileSizeBytes, result.info, result);
    if (reader.failed())
        return cannotOpen(errno);
    // Past the signature every read fails only where the file ends.
    if (!complete && signedPackage && result.problem.empty())
        result.problem
            = "The file ends at byte " + std::to_string(fileSizeBytes) + ", inside its header: it was cut short.";
    if (!complete) {
        PackageOpenResult wrong;
        wrong.kind = PackageOpenResult::Kind::wrongFile;
        wrong.problem = std::move(result.problem);
        return wrong;
    }
    // Refused before anything is erased: a block larger than its flash area
    // would be cut to the packets' group numbers and written over the area's start.
    if (std::string misfit = UpdatePlan(result.info).misfit(); !misfit.empty()) {
        PackageOpenResult wrong;
        wrong.kind = PackageOpenResult::Kind::wrongFile;
        wrong.problem = std::move(misfit);
        return wrong;
    }
    result.kind = PackageOpenResult::Kind::ok;
    return result;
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
