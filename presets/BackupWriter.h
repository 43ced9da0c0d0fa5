#pragma once

#include "presets/BackupImage.h"

#include <filesystem>
#include <system_error>

namespace calyra {

struct BackupWriteResult {
    enum class Kind {
        ok,
        // No file could be created in the folder.
        cannotCreate,
        // Writing or placing the file failed; nothing was left behind.
        writeFailed,
    };

    Kind kind = Kind::writeFailed;
    // The system's reason when the backup was not written.
    std::error_code reason;
    // Where the backup now lies (kind ok); the file that could not be
    // created or written otherwise.
    std::filesystem::path path;
};

// Writes a backup without ever losing one: the image goes to a temporary
// file in the target folder, which takes its final name only once it is
// complete. An existing file is never replaced; the new backup gets the
// first free name "<name>_2.bkp", "<name>_3.bkp", ... instead.
//
// The folder is looked at first, so that a folder that is not there is known
// before the presets are read from the pedal; the temporary file itself is
// made only when the image is complete, so a backup stopped during its read
// leaves nothing behind. A name that is there but is no regular file (a
// device, a folder) is refused rather than numbered around.
class BackupWriter {
public:
    explicit BackupWriter(std::filesystem::path desiredPath);

    BackupWriter(const BackupWriter&) = delete;
    BackupWriter& operator=(const BackupWriter&) = delete;

    // False when the target folder is missing or not a folder, or the name
    // is taken by something other than a file; createError() then says why.
    bool folderReady() const noexcept { return !createFailure; }
    std::error_code createError() const noexcept { return createFailure; }
    const std::filesystem::path& path() const noexcept { return desiredPath; }

    // Writes the image and gives it its final name. Call once.
    BackupWriteResult commit(const BackupImage& image);

private:
    BackupWriteResult fail(BackupWriteResult::Kind kind, std::error_code reason) const;

    std::filesystem::path desiredPath;
    std::error_code createFailure;
};

} // namespace calyra
