#include "presets/BackupFile.h"

#include "files/FileHandle.h"
#include "platform/FileAccess.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace calyra {

namespace {

BackupReadResult cannotOpen(int errorNumber)
{
    BackupReadResult result;
    result.kind = BackupReadResult::Kind::cannotOpen;
    result.errorNumber = errorNumber;
    return result;
}

} // namespace

BackupReadResult BackupFile::read(const std::filesystem::path& path)
{
    errno = 0;
    FileHandle file(platform::openFile(path, "rb"));
    if (!file)
        return cannotOpen(errno);

    std::array<std::uint8_t, BackupLayout::fileSize> bytes {};
    const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get()))
        return cannotOpen(errno != 0 ? errno : EIO);
    return parse(bytes.data(), count);
}

BackupReadResult BackupFile::parse(const std::uint8_t* data, std::size_t sizeBytes)
{
    BackupReadResult result;
    result.sizeBytes = sizeBytes;
    if (sizeBytes < BackupLayout::fileSize)
        return result;
    if (std::memcmp(data, BackupLayout::magic, BackupLayout::magicSize) != 0)
        return result;
    std::memcpy(result.body.data(), data + BackupLayout::magicSize, BackupLayout::bodySize);
    result.kind = BackupReadResult::Kind::ok;
    return result;
}

} // namespace calyra
