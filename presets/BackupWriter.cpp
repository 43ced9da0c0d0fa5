#include "presets/BackupWriter.h"

#include "platform/FileAccess.h"
#include "presets/BackupNaming.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <utility>

namespace calyra {

namespace {

// How many names are tried before giving up: the temporary names and the
// numbered final names.
constexpr int maxNameAttempts = 1000;

std::filesystem::path temporaryName(const std::filesystem::path& desiredPath, int attempt)
{
    std::filesystem::path result = desiredPath;
    result.replace_filename("." + desiredPath.filename().string() + "." + std::to_string(attempt) + ".part");
    return result;
}

bool isOnlyAboutHardLinks(const std::error_code& error)
{
    return error == std::errc::operation_not_permitted || error == std::errc::operation_not_supported
        || error == std::errc::function_not_supported || error == std::errc::cross_device_link
        || error == std::errc::too_many_links;
}

int folderError(const std::filesystem::path& desiredPath)
{
    std::error_code error;
    const std::filesystem::path folder = desiredPath.has_parent_path() ? desiredPath.parent_path() : ".";
    const auto status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status))
        return ENOENT;
    return std::filesystem::is_directory(status) ? 0 : ENOTDIR;
}

} // namespace

BackupWriter::BackupWriter(std::filesystem::path desiredPath)
    : desiredPath(std::move(desiredPath))
    , createError(folderError(this->desiredPath))
{
}

void BackupWriter::removeStaleTemporaries() const
{
    const auto staleBefore = std::filesystem::file_time_type::clock::now()
        - std::chrono::seconds(staleTemporaryAgeSeconds);
    for (int attempt = 1; attempt <= maxNameAttempts; ++attempt) {
        const std::filesystem::path candidate = temporaryName(desiredPath, attempt);
        std::error_code error;
        const auto writtenAt = std::filesystem::last_write_time(candidate, error);
        if (error)
            continue;
        if (writtenAt < staleBefore)
            std::filesystem::remove(candidate, error);
    }
}

std::FILE* BackupWriter::createTemporary()
{
    for (int attempt = 1; attempt <= maxNameAttempts; ++attempt) {
        temporaryPath = temporaryName(desiredPath, attempt);
        errno = 0;
        // "x": never take over a file that is already there.
        std::FILE* file = platform::openFile(temporaryPath, "wbx");
        if (file != nullptr) {
            temporaryExists = true;
            return file;
        }
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

BackupWriteResult BackupWriter::commit(const BackupImage& image)
{
    if (createError != 0)
        return fail(BackupWriteResult::Kind::cannotCreate, createError);
    removeStaleTemporaries();
    std::FILE* file = createTemporary();
    if (file == nullptr)
        return fail(BackupWriteResult::Kind::cannotCreate, errno != 0 ? errno : EEXIST);
    if (!writeAndClose(image, file))
        return fail(BackupWriteResult::Kind::writeFailed, errno != 0 ? errno : EIO);
    return placeUnderFreeName();
}

BackupWriteResult BackupWriter::write(const BackupImage& image, const std::filesystem::path& presetFolder,
                                      const std::tm& confirmedAt)
{
    BackupWriter writer(BackupNaming::datedPath(presetFolder, confirmedAt));
    return writer.commit(image);
}

bool BackupWriter::writeAndClose(const BackupImage& image, std::FILE* file)
{
    errno = 0;
    const auto& bytes = image.bytes();
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The data must be on the disk before the name appears.
    written = written && platform::flushToDisk(file);
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (written)
        return closed;
    errno = writeError;
    return false;
}

BackupWriteResult BackupWriter::placeUnderFreeName()
{
    for (int number = 1; number <= maxNameAttempts; ++number) {
        const std::filesystem::path candidate =
            number == 1 ? desiredPath : BackupNaming::numberedPath(desiredPath, number);
        std::error_code error;
        // A hard link fails rather than replace an existing name; where the
        // folder cannot take hard links, a rename after a look does the job.
        std::filesystem::create_hard_link(temporaryPath, candidate, error);
        if (error && isOnlyAboutHardLinks(error)) {
            if (std::filesystem::exists(candidate, error) || error)
                continue;
            std::filesystem::rename(temporaryPath, candidate, error);
            if (!error)
                temporaryExists = false;
        }
        if (error == std::errc::file_exists)
            continue;
        if (error)
            return fail(BackupWriteResult::Kind::writeFailed, error.value());

        discardTemporary();
        BackupWriteResult result;
        result.kind = BackupWriteResult::Kind::ok;
        result.path = candidate;
        return result;
    }
    return fail(BackupWriteResult::Kind::writeFailed, EEXIST);
}

BackupWriteResult BackupWriter::fail(BackupWriteResult::Kind kind, int errorNumber)
{
    discardTemporary();
    BackupWriteResult result;
    result.kind = kind;
    result.errorNumber = errorNumber;
    result.path = desiredPath;
    return result;
}

void BackupWriter::discardTemporary() noexcept
{
    if (!temporaryExists)
        return;
    std::error_code ignored;
    std::filesystem::remove(temporaryPath, ignored);
    temporaryExists = false;
}

} // namespace calyra
