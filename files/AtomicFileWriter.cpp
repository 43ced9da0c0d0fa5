/*
 * Writes new content to a hidden temporary file in the target's folder, then gives it its final
 * name in a separate step. write must succeed before replaceTarget or placeWithoutReplacing is
 * called. temporaryExists records whether this writer still owns a temporary; fail and the
 * destructor use it to clean up. The static replace runs the whole sequence for one file.
 */
#include "files/AtomicFileWriter.h"

#include "files/DiskCalls.h"
#include "platform/FileAccess.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

namespace calyra {

namespace {

namespace fs = std::filesystem;

class FileWriteCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "calyra file write"; }
    std::string message(int) const override { return "not a regular file"; }
};

std::error_code lastErrorOr(int fallback)
{
    // errno must be set to 0 before the call being judged, or an older error would be reported in
    // its place.
    return std::error_code(errno != 0 ? errno : fallback, std::generic_category());
}

fs::path folderOf(const fs::path& file)
{
    // A bare file name has an empty parent path, which cannot be listed as a folder, so "." stands
    // for the current one.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string temporaryPrefix(const fs::path& target)
{
    return "." + target.filename().string() + ".";
}

constexpr const char* temporarySuffix = ".part";

// The process number in ".<name>.<process>.part", or an empty text for any
// other name.
std::string processOfTemporary(const std::string& candidate, const std::string& prefix)
{
    const std::string suffix = temporarySuffix;
    // The length test comes first because prefix and suffix may share a dot: for target "x",
    // ".x.part" has 7 characters and matches both ".x." and ".part", and 7 - 3 - 5 would wrap
    // around. ".x.412.part" passes and gives "412".
    if (candidate.size() <= prefix.size() + suffix.size() || candidate.compare(0, prefix.size(), prefix) != 0
        || candidate.compare(candidate.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    const std::string number = candidate.substr(prefix.size(), candidate.size() - prefix.size() - suffix.size());
    // Digits alone are accepted, so another file's temporary is left out: for target "a",
    // ".a.b.7.part" yields "b.7", which belongs to "a.b".
    return number.find_first_not_of("0123456789") == std::string::npos ? number : std::string();
}

// These errors mean that a link cannot be made here, though a rename may still work. Others, such
// as a full disk, are reported as they are.
bool isOnlyAboutHardLinks(const std::error_code& error)
{
    return error == std::errc::operation_not_permitted || error == std::errc::operation_not_supported
        || error == std::errc::function_not_supported || error == std::errc::cross_device_link
        || error == std::errc::too_many_links;
}

} // namespace

Outcome fileNotWritten(const std::filesystem::path& file, std::error_code reason)
{
    return Outcome::failure(Status::fileWriteFailed, file.string() + ": " + reason.message(), reason);
}

std::error_code notARegularFileError()
{
    // Static, because an error_code keeps a pointer to its category and categories are compared by
    // address. The value 1 matters only in being nonzero, so that the code tests as an error.
    static const FileWriteCategory category;
    return std::error_code(1, category);
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path targetPath)
    : target(std::move(targetPath))
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    discardTemporary();
}

void AtomicFileWriter::removeStaleTemporaries() const
{
    const std::string prefix = temporaryPrefix(target);
    const std::string ownProcess = std::to_string(platform::processId());
    const auto staleBefore = fs::file_time_type::clock::now() - std::chrono::seconds(staleTemporaryAgeSeconds);
    std::error_code error;
    for (fs::directory_iterator entry(folderOf(target), error), end; !error && entry != end; entry.increment(error)) {
        const std::string process = processOfTemporary(entry->path().filename().string(), prefix);
        std::error_code ignored;
        if (process.empty() || entry->is_directory(ignored))
            continue;
        const auto writtenAt = entry->last_write_time(ignored);
        // A leftover with this process's number goes whatever its age, since it would block the
        // exclusive open in write. Another process may still be writing its own, so that one must
        // be older than the limit; if its time cannot be read, it stays.
        if (process == ownProcess || (!ignored && writtenAt < staleBefore))
            fs::remove(entry->path(), ignored);
    }
}

Outcome AtomicFileWriter::write(const std::uint8_t* bytes, std::size_t sizeBytes)
{
    discardTemporary();
    removeStaleTemporaries();
    temporary = folderOf(target) / (temporaryPrefix(target) + std::to_string(platform::processId()) + temporarySuffix);
    errno = 0;
    // "x": never a file or a link that is already there.
    std::FILE* file = platform::openFile(temporary, "wbx");
    if (file == nullptr)
        return fail(target, lastErrorOr(EIO));
    // Set only once the open has succeeded, so cleanup never removes a file that this writer did
    // not create.
    temporaryExists = true;

    errno = 0;
    const bool written = std::fwrite(bytes, 1, sizeBytes, file) == sizeBytes && DiskCalls::inUse().flushToDisk(file);
    // Taken before fclose, which can change errno.
    const std::error_code writeError = lastErrorOr(EIO);
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    if (!written)
        return fail(target, writeError);
    if (!closed)
        return fail(target, lastErrorOr(EIO));
    return Outcome::success();
}

Outcome AtomicFileWriter::replaceTarget()
{
    // The file keeps who may read and write it; where that cannot be told,
    // the new file has the folder's defaults.
    std::error_code permissionsUnknown;
    // A failure to read or set the permissions does not stop the save.
    const auto permissions = fs::status(target, permissionsUnknown).permissions();
    if (!permissionsUnknown && permissions != fs::perms::unknown)
        fs::permissions(temporary, permissions, permissionsUnknown);

    if (const std::error_code error = DiskCalls::inUse().replaceFile(temporary, target))
        return fail(target, error);
    // The temporary's name is gone after the replacement, so there is nothing left to discard. A
    // failed folder flush is reported when the target already has the new content.
    temporaryExists = false;
    if (const std::error_code error = DiskCalls::inUse().flushFolder(folderOf(target)))
        return fileNotWritten(target, error);
    return Outcome::success();
}

Outcome AtomicFileWriter::placeWithoutReplacing(const std::filesystem::path& name)
{
    std::error_code error;
    // A hard link fails rather than replace an existing name; where the
    // folder cannot take hard links, a rename after a look does the job.
    fs::create_hard_link(temporary, name, error);
    if (error && isOnlyAboutHardLinks(error)) {
        if (fs::exists(name, error) || error)
            return fileNotWritten(name, error ? error : std::make_error_code(std::errc::file_exists));
        error = DiskCalls::inUse().replaceFile(temporary, name);
        if (!error)
            temporaryExists = false;
    }
    // Unlike fail, this keeps the temporary, so the caller can try another name without writing
    // the bytes again.
    if (error == std::errc::file_exists)
        return fileNotWritten(name, error);
    if (error)
        return fail(name, error);
    // After a hard link the file has two names, and this removes the temporary one. After the
    // rename the flag is already false and nothing happens.
    discardTemporary();
    if (const std::error_code flushError = DiskCalls::inUse().flushFolder(folderOf(name)))
        return fileNotWritten(name, flushError);
    return Outcome::success();
}

Outcome AtomicFileWriter::replace(const std::filesystem::path& target, const std::uint8_t* bytes, std::size_t sizeBytes)
{
    std::error_code error;
    fs::path file = target;
    // Following the link puts the temporary beside the real file and leaves the link in place.
    if (fs::is_symlink(target, error)) {
        const fs::path ledTo = fs::weakly_canonical(target, error);
        if (!error)
            file = ledTo;
    }
    const fs::file_status status = fs::status(file, error);
    // A target that does not exist yet passes and is created; a folder or a device is refused
    // before anything is written.
    if (fs::exists(status) && !fs::is_regular_file(status))
        return fileNotWritten(target, notARegularFileError());

    AtomicFileWriter writer(file);
    if (Outcome written = writer.write(bytes, sizeBytes); !written.succeeded())
        return written;
    return writer.replaceTarget();
}

Outcome AtomicFileWriter::fail(const std::filesystem::path& file, std::error_code reason)
{
    discardTemporary();
    return fileNotWritten(file, reason);
}

void AtomicFileWriter::discardTemporary() noexcept
{
    if (!temporaryExists)
        return;
    std::error_code ignored;
    fs::remove(temporary, ignored);
    temporaryExists = false;
}

} // namespace calyra
