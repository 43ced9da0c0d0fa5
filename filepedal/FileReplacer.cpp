#include "filepedal/FileReplacer.h"

#include "platform/FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>


namespace calyra {

namespace {

// How many temporary names are tried: one left behind by a program that was
// killed while saving is never taken over, the next name is used instead.
constexpr int maxTemporaryNames = 100;

std::filesystem::path temporaryName(const std::filesystem::path& target, int attempt)
{
    std::filesystem::path name = target;
    name.replace_filename("." + target.filename().string() + "." + std::to_string(attempt) + ".part");
    return name;
}

Outcome failure(const std::filesystem::path& target, const std::error_code& reason)
{
    return Outcome::failure(Status::fileWriteFailed, target.string() + ": " + reason.message());
}

std::error_code lastErrorOr(int fallback)
{
    return std::error_code(errno != 0 ? errno : fallback, std::generic_category());
}

// "x": never opens a file that is already there, nor follows a link in its place.
std::FILE* createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary)
{
    for (int attempt = 1; attempt <= maxTemporaryNames; ++attempt) {
        temporary = temporaryName(target, attempt);
        errno = 0;
        if (std::FILE* file = platform::openFile(temporary, "wbx"))
            return file;
        if (errno != EEXIST)
            return nullptr;
    }
    errno = EEXIST;
    return nullptr;
}

bool writeAndClose(std::FILE* file, const std::uint8_t* bytes, std::size_t sizeBytes)
{
    errno = 0;
    const bool written = std::fwrite(bytes, 1, sizeBytes, file) == sizeBytes && platform::flushToDisk(file);
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written)
        errno = writeError != 0 ? writeError : EIO;
    return written && closed;
}

} // namespace

Outcome FileReplacer::replace(const std::filesystem::path& target, const std::uint8_t* bytes, std::size_t sizeBytes)
{
    std::filesystem::path temporary;
    std::FILE* file = createTemporary(target, temporary);
    if (file == nullptr)
        return failure(target, lastErrorOr(EIO));
    if (!writeAndClose(file, bytes, sizeBytes)) {
        const std::error_code writeError = lastErrorOr(EIO);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return failure(target, writeError);
    }

    // The file keeps who may read and write it; where that cannot be told,
    // the new file has the folder's defaults.
    std::error_code permissionsUnknown;
    const auto permissions = std::filesystem::status(target, permissionsUnknown).permissions();
    if (!permissionsUnknown)
        std::filesystem::permissions(temporary, permissions, permissionsUnknown);
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return failure(target, error);
    }
    return Outcome::success();
}

} // namespace calyra
