#pragma once

#include "result/Outcome.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace calyra {

// A file write that failed: Status::fileWriteFailed with "<file>: <reason>"
// and the system's reason ("Permission denied", "No space left on device").
Outcome fileNotWritten(const std::filesystem::path& file, std::error_code reason);

// The reason given for a target that is there but is no regular file (a
// folder, a device, a pipe): the program never writes into one.
std::error_code notARegularFileError();

// Writes a file without ever leaving it half written: the bytes go to a
// temporary file beside the target (created exclusively, never a file or
// link already there), reach the disk, and only then take the target's name;
// the folder's list of names is flushed after. On any failure the target
// keeps what it held and the temporary is gone.
//
// The temporary is named ".<name>.<process>.part": two programs saving the
// same file never share one. Temporaries of the same name that a killed
// program left (of this process's number, or older than a save can take)
// are removed before a save, so they never pile up or stand in the way.
class AtomicFileWriter {
public:
    // A temporary older than this belongs to no running save.
    static constexpr int staleTemporaryAgeSeconds = 60;

    explicit AtomicFileWriter(std::filesystem::path target);
    // A temporary that was written but never placed is removed.
    ~AtomicFileWriter();

    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Writes the bytes into the temporary and waits until they are on the disk.
    Outcome write(const std::uint8_t* bytes, std::size_t sizeBytes);
    // Gives the written temporary the target's name, replacing the file
    // there; the new file keeps the old one's permissions.
    Outcome replaceTarget();
    // Gives the written temporary `name` (in the target's folder) only where
    // no file has that name yet; std::errc::file_exists otherwise, and the
    // temporary stays for another name.
    Outcome placeWithoutReplacing(const std::filesystem::path& name);

    // The whole replacement in one call. A link in the target's place keeps
    // leading to it: the file it leads to is replaced. A target that is
    // there and is no regular file is refused.
    static Outcome replace(const std::filesystem::path& target, const std::uint8_t* bytes, std::size_t sizeBytes);

private:
    void removeStaleTemporaries() const;
    Outcome fail(const std::filesystem::path& file, std::error_code reason);
    void discardTemporary() noexcept;

    std::filesystem::path target;
    std::filesystem::path temporary;
    bool temporaryExists = false;
};

} // namespace calyra
