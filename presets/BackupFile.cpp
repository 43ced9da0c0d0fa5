/*
 * Turns a backup file into the body that a restore writes back. read loads the bytes and hands
 * them to parse, which checks length and magic before it copies anything out, so the same checks
 * serve bytes from any source. Failures carry either the system's error or a fault kind.
 */
#include "presets/BackupFile.h"

#include "files/FileHandle.h"
#include "platform/FileAccess.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace calyra {

namespace {

Outcome cannotOpen(int errorNumber)
{
    const std::error_code reason(errorNumber, std::generic_category());
    return Outcome::failure(Status::badFile, std::strerror(errorNumber), reason);
}

} // namespace

Expected<BackupBody> BackupFile::read(const std::filesystem::path& path)
{
    // Cleared so that an error left by an earlier call is not reported as the reason here.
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

Expected<BackupBody> BackupFile::parse(const std::uint8_t* data, std::size_t sizeBytes)
{
    // Checked before the magic, so the comparison and the copy below stay inside the data; a short
    // file of another kind is therefore reported as cut short.
    if (sizeBytes < BackupLayout::fileSize)
        return Outcome::failure(Status::badFile,
            "The file is " + std::to_string(sizeBytes) + " bytes; a backup is " + std::to_string(BackupLayout::fileSize)
                + " bytes.",
            FileFault::cutShort);
    if (std::memcmp(data, BackupLayout::magic, BackupLayout::magicSize) != 0)
        return Outcome::failure(Status::badFile, "the file is not a backup", FileFault::wrongKind);
    BackupBody body {};
    std::memcpy(body.data(), data + BackupLayout::magicSize, BackupLayout::bodySize);
    return body;
}

} // namespace calyra
