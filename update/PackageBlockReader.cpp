/*
 * Loads the parts of a firmware package into memory as images of whole flash pages. Each reader
 * opens the file through CheckedPackage, which compares its present length and block sizes with
 * the given info before a block is read. The reader then puts any length prefix into the vector,
 * appends the data from the file behind it, and lets finished() fill the last page. The DSP
 * readers return early with an empty image when the plan has nothing to write.
 */
#include "update/PackageBlockReader.h"

#include "bytes/LittleEndian.h"
#include "files/FileHandle.h"
#include "platform/FileAccess.h"
#include "update/UpdatePlan.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace calyra {

namespace {

Outcome cannotRead(int errorNumber)
{
    const std::error_code reason(errorNumber, std::generic_category());
    return Outcome::failure(Status::badFile, std::strerror(errorNumber), reason);
}

// An open package whose length still covers both blocks.
class CheckedPackage {
public:
    // The length is measured on the same open handle that append() reads from, so the check and
    // the reads concern one file even if the path is replaced meanwhile.
    CheckedPackage(const std::filesystem::path& path, const FirmwarePackageInfo& info)
    {
        errno = 0;
        file.reset(platform::openFile(path, "rb"));
        if (!file) {
            failure = cannotRead(errno);
            return;
        }
        // ftello gives -1 on failure; the assignment inside the condition keeps the size for the
        // checks here and in append().
        if (::fseeko(file.get(), 0, SEEK_END) != 0 || (sizeBytes = ::ftello(file.get())) < 0) {
            failure = cannotRead(errno != 0 ? errno : EIO);
            return;
        }
        // A block is read whole into memory: one larger than its flash area
        // is no package for the pedal, however long the file.
        if (info.blockBEnd() > static_cast<std::uint64_t>(sizeBytes) || !UpdatePlan(info).misfit().empty())
            failure = Outcome::failure(Status::badFile, "the file changed since it was opened", FileFault::wrongKind);
        else
            isUsable = true;
    }

    bool usable() const noexcept { return isUsable; }
    const Outcome& whyNot() const noexcept { return failure; }

    // Appends `count` bytes from `offset`; bytes past the end of the file
    // are left out.
    bool append(std::uint64_t offset, std::uint64_t count, std::vector<std::uint8_t>& bytes)
    {
        // An offset at or past the end yields 0 instead of wrapping around in the unsigned
        // subtraction. In a file of 1000 bytes, 512 bytes asked for at offset 900 become 100.
        const std::uint64_t available
            = offset < static_cast<std::uint64_t>(sizeBytes) ? static_cast<std::uint64_t>(sizeBytes) - offset : 0;
        const std::uint64_t taken = count < available ? count : available;
        if (taken == 0)
            return true;
        if (::fseeko(file.get(), static_cast<off_t>(offset), SEEK_SET) != 0)
            return false;
        const std::size_t start = bytes.size();
        bytes.resize(start + taken);
        // `taken` lies within the measured length, so a smaller count means a read error or a file
        // shortened since then, and is a failure.
        return std::fread(bytes.data() + start, 1, taken, file.get()) == taken;
    }

    // Ask right after a failed append(), before another call changes errno. EIO stands in where
    // errno is 0, as a read that meets the end of the file need not set it.
    Outcome readError() const { return cannotRead(errno != 0 ? errno : EIO); }

private:
    FileHandle file;
    off_t sizeBytes = 0;
    bool isUsable = false;
    Outcome failure;
};

// Rounds up to whole pages. A bootloader of 1000 bytes is 1004 with its prefix and grows to 1024,
// four pages of 256, with 20 erased bytes.
Expected<std::vector<std::uint8_t>> finished(std::vector<std::uint8_t> bytes, std::uint64_t pageBytes)
{
    bytes.resize(UpdatePlan::ceilDiv(bytes.size(), pageBytes) * pageBytes, PackageBlockReader::erasedByte);
    return bytes;
}

} // namespace

Expected<std::vector<std::uint8_t>> PackageBlockReader::readMcuImage(
    const std::filesystem::path& path, const FirmwarePackageInfo& info)
{
    CheckedPackage package(path, info);
    if (!package.usable())
        return package.whyNot();
    const std::uint64_t pageBytes = UpdatePlan::mcuPageBytes;
    // Asks for whole pages rather than the image size: an image of 1000 bytes reads 1024, the last
    // 24 from whatever follows it in the file. finished() then fills just what lies past the
    // file's end.
    const std::uint64_t wholePages = UpdatePlan(info).mcuPages() * pageBytes;
    std::vector<std::uint8_t> bytes;
    if (!package.append(info.blockAOffset, wholePages, bytes))
        return package.readError();
    return finished(std::move(bytes), pageBytes);
}

Expected<std::vector<std::uint8_t>> PackageBlockReader::readDspBootloaderImage(
    const std::filesystem::path& path, const FirmwarePackageInfo& info)
{
    // Answered before the file is opened, so a package without this image succeeds here whatever
    // has become of its file.
    if (!UpdatePlan(info).writesDspBootloader())
        return std::vector<std::uint8_t> {};
    CheckedPackage package(path, info);
    if (!package.usable())
        return package.whyNot();
    std::vector<std::uint8_t> bytes;
    // The prefix goes in first because append() adds behind what the vector holds. A size of 1000
    // is stored as E8 03 00 00.
    LittleEndian::append(bytes, info.dspBootloaderSize, 4);
    if (!package.append(info.blockBOffset, info.dspBootloaderSize, bytes))
        return package.readError();
    return finished(std::move(bytes), UpdatePlan::dspPageBytes);
}

Expected<std::vector<std::uint8_t>> PackageBlockReader::readDspFirmwareImage(
    const std::filesystem::path& path, const FirmwarePackageInfo& info)
{
    if (!UpdatePlan(info).writesDspFirmware())
        return std::vector<std::uint8_t> {};
    CheckedPackage package(path, info);
    if (!package.usable())
        return package.whyNot();
    std::vector<std::uint8_t> bytes;
    LittleEndian::append(bytes, info.dspFirmwareSize1, 4);
    LittleEndian::append(bytes, info.dspFirmwareSize2, 4);
    // The firmware starts right behind the bootloader in Block B. The offset is widened to 64 bits
    // before the addition so that the sum cannot wrap at 32.
    const std::uint64_t firmwareOffset = std::uint64_t { info.blockBOffset } + info.dspBootloaderSize;
    if (!package.append(firmwareOffset, info.dspFirmwareSize(), bytes))
        return package.readError();
    return finished(std::move(bytes), UpdatePlan::dspPageBytes);
}

} // namespace calyra
