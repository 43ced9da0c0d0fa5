/*
 * Puts a finished backup image on disk under a name that is still free. The constructor examines
 * the target once and stores what it finds; folderReady reports that result, and commit consults
 * it before writing. commit then writes the bytes a single time and tries one name after another
 * for them.
 */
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
    // A bare file name has an empty parent path, which stands for the current folder.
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

// desiredPath is declared before createFailure and so is set first; the check must read the member
// because the parameter has been moved from.
BackupWriter::BackupWriter(std::filesystem::path requestedPath)
    : desiredPath(std::move(requestedPath))
    , createFailure(folderError(this->desiredPath))
{
}

Outcome BackupWriter::folderReady() const
{
    return createFailure ? fail(createFailure) : Outcome::success();
}

Expected<std::filesystem::path> BackupWriter::commit(const BackupImage& image)
{
    if (const Outcome ready = folderReady(); !ready.succeeded())
        return ready;
    AtomicFileWriter writer(desiredPath);
    const auto& bytes = image.bytes();
    if (const Outcome written = writer.write(bytes.data(), bytes.size()); !written.succeeded())
        return fail(written.systemReason());

    for (int number = 1; number <= maxNameAttempts; ++number) {
        // Number 1 is the plain name, so the numbered ones run from _2 to _1000. Each is formed
        // from desiredPath, so suffixes do not pile up.
        const std::filesystem::path candidate
            = number == 1 ? desiredPath : BackupNaming::numberedPath(desiredPath, number);
        const Outcome placed = writer.placeWithoutReplacing(candidate);
        // Tested before the general failure below, because a taken name is the one error that
        // leads to another try.
        if (placed.systemReason() == std::errc::file_exists)
            continue;
        if (!placed.succeeded())
            return fail(placed.systemReason());
        return candidate;
    }
    return fail(std::make_error_code(std::errc::file_exists));
}

// The file named is the one asked for, whichever numbered name was tried last.
Outcome BackupWriter::fail(std::error_code reason) const
{
    return fileNotWritten(desiredPath, reason);
}

} // namespace calyra
