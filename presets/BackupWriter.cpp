#include "presets/BackupWriter.h"

#include "files/AtomicFileWriter.h"
#include "presets/BackupNaming.h"

#include <utility>

namespace calyra {

namespace {

// How many numbered names are tried before giving up.
constexpr int maxNameAttempts = 1000;

std::error_code folderError(const std::filesystem::path& desiredPath)
{
    std::error_code error;
    const std::filesystem::path folder = desiredPath.has_parent_path() ? desiredPath.parent_path() : ".";
    const auto status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status))
        return std::make_error_code(std::errc::no_such_file_or_directory);
    if (!std::filesystem::is_directory(status))
        return std::make_error_code(std::errc::not_a_directory);
    const auto target = std::filesystem::status(desiredPath, error);
    if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target))
        return notARegularFileError();
    return {};
}

} // namespace

BackupWriter::BackupWriter(std::filesystem::path requestedPath)
    : desiredPath(std::move(requestedPath))
    , createFailure(folderError(this->desiredPath))
{
}

BackupWriteResult BackupWriter::commit(const BackupImage& image)
{
    if (createFailure)
        return fail(BackupWriteResult::Kind::cannotCreate, createFailure);
    AtomicFileWriter writer(desiredPath);
    const auto& bytes = image.bytes();
    if (const FileWriteResult written = writer.write(bytes.data(), bytes.size()); !written.succeeded())
        return fail(BackupWriteResult::Kind::writeFailed, written.reason);

    for (int number = 1; number <= maxNameAttempts; ++number) {
        const std::filesystem::path candidate
            = number == 1 ? desiredPath : BackupNaming::numberedPath(desiredPath, number);
        const FileWriteResult placed = writer.placeWithoutReplacing(candidate);
        if (placed.reason == std::errc::file_exists)
            continue;
        if (!placed.succeeded())
            return fail(BackupWriteResult::Kind::writeFailed, placed.reason);
        BackupWriteResult result;
        result.kind = BackupWriteResult::Kind::ok;
        result.path = candidate;
        return result;
    }
    return fail(BackupWriteResult::Kind::writeFailed, std::make_error_code(std::errc::file_exists));
}

BackupWriteResult BackupWriter::fail(BackupWriteResult::Kind kind, std::error_code reason) const
{
    BackupWriteResult result;
    result.kind = kind;
    result.reason = reason;
    result.path = desiredPath;
    return result;
}

} // namespace calyra
