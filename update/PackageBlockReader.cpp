#include "update/PackageBlockReader.h"

#include "bytes/LittleEndian.h"
#include "files/FileHandle.h"
#include "platform/FileAccess.h"
#include "update/UpdatePlan.h"

#include <cerrno>
#include <cstdio>
#include <utility>

namespace calyra {

namespace {

PackageBlockResult withKind(PackageBlockResult::Kind kind, int errorNumber = 0)
{
    PackageBlockResult result;
    result.kind = kind;
    result.errorNumber = errorNumber;
    return result;
}

// An open package whose length still covers both blocks.
class CheckedPackage {
public:
    CheckedPackage(const std::filesystem::path& path, const FirmwarePackageInfo& info)
    {
        errno = 0;
        file.reset(platform::openFile(path, "rb"));
        if (!file) {
            failure = withKind(PackageBlockResult::Kind::cannotOpen, errno);
            return;
        }
        if (::fseeko(file.get(), 0, SEEK_END) != 0 || (sizeBytes = ::ftello(file.get())) < 0) {
            failure = withKind(PackageBlockResult::Kind::cannotOpen, errno != 0 ? errno : EIO);
            return;
        }
        // A block is read whole into memory: one larger than its flash area
        // is no package for the pedal, however long the file.
        if (info.blockBEnd() > static_cast<std::uint64_t>(sizeBytes) || !UpdatePlan(info).misfit().empty())
            failure = withKind(PackageBlockResult::Kind::wrongFile);
        else
            isUsable = true;
    }

    bool usable() const noexcept { return isUsable; }
    const PackageBlockResult& whyNot() const noexcept { return failure; }

    // Appends `count` bytes from `offset`; bytes past the end of the file
    // are left out.
    bool append(std::uint64_t offset, std::uint64_t count, std::vector<std::uint8_t>& bytes)
    {
        const std::uint64_t available
            = offset < static_cast<std::uint64_t>(sizeBytes) ? static_cast<std::uint64_t>(sizeBytes) - offset : 0;
        const std::uint64_t taken = count < available ? count : available;
        if (taken == 0)
            return true;
        if (::fseeko(file.get(), static_cast<off_t>(offset), SEEK_SET) != 0)
            return false;
        const std::size_t start = bytes.size();
        bytes.resize(start + taken);
        return std::fread(bytes.data() + start, 1, taken, file.get()) == taken;
    }

    PackageBlockResult readError() const
    {
        return withKind(PackageBlockResult::Kind::cannotOpen, errno != 0 ? errno : EIO);
    }

private:
    FileHandle file;
    off_t sizeBytes = 0;
    bool isUsable = false;
    PackageBlockResult failure;
};

PackageBlockResult finished(std::vector<std::uint8_t> bytes, std::uint64_t pageBytes)
{
    bytes.resize(UpdatePlan::ceilDiv(bytes.size(), pageBytes) * pageBytes, PackageBlockReader::erasedByte);
    PackageBlockResult result = withKind(PackageBlockResult::Kind::ok);
    result.bytes = std::move(bytes);
    return result;
}

} // namespace

PackageBlockResult PackageBlockReader::readMcuImage(const std::filesystem::path& path, const FirmwarePackageInfo& info)
{
    CheckedPackage package(path, info);
    if (!package.usable())
        return package.whyNot();
    const std::uint64_t pageBytes = UpdatePlan::mcuPageBytes;
    const std::uint64_t wholePages = UpdatePlan(info).mcuPages() * pageBytes;
    std::vector<std::uint8_t> bytes;
    if (!package.append(info.blockAOffset, wholePages, bytes))
        return package.readError();
    return finished(std::move(bytes), pageBytes);
}

PackageBlockResult PackageBlockReader::readDspBootloaderImage(
    const std::filesystem::path& path, const FirmwarePackageInfo& info)
{
    if (!UpdatePlan(info).writesDspBootloader())
        return withKind(PackageBlockResult::Kind::ok);
    CheckedPackage package(path, info);
    if (!package.usable())
        return package.whyNot();
    std::vector<std::uint8_t> bytes;
    LittleEndian::append(bytes, info.dspBootloaderSize, 4);
    if (!package.append(info.blockBOffset, info.dspBootloaderSize, bytes))
        return package.readError();
    return finished(std::move(bytes), UpdatePlan::dspPageBytes);
}

PackageBlockResult PackageBlockReader::readDspFirmwareImage(
    const std::filesystem::path& path, const FirmwarePackageInfo& info)
{
    if (!UpdatePlan(info).writesDspFirmware())
        return withKind(PackageBlockResult::Kind::ok);
    CheckedPackage package(path, info);
    if (!package.usable())
        return package.whyNot();
    std::vector<std::uint8_t> bytes;
    LittleEndian::append(bytes, info.dspFirmwareSize1, 4);
    LittleEndian::append(bytes, info.dspFirmwareSize2, 4);
    const std::uint64_t firmwareOffset = std::uint64_t { info.blockBOffset } + info.dspBootloaderSize;
    if (!package.append(firmwareOffset, info.dspFirmwareSize(), bytes))
        return package.readError();
    return finished(std::move(bytes), UpdatePlan::dspPageBytes);
}

} // namespace calyra
