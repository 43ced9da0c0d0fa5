#pragma once

#include "presets/BackupImage.h"
#include "result/Expected.h"

#include <filesystem>
#include <system_error>

namespace calyra {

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

    // A failure when the target folder is missing or not a folder, or the
    // name is taken by something other than a file: fileWriteFailed with
    // "<file>: <reason>" and the system's reason.
    Outcome folderReady() const;
    const std::filesystem::path& path() const noexcept { return desiredPath; }

    // Writes the image and gives it its final name, which it hands back; a
    // failure as folderReady's, nothing left behind. Call once.
    Expected<std::filesystem::path> commit(const BackupImage& image);

private:
    Outcome fail(std::error_code reason) const;

    std::filesystem::path desiredPath;
    std::error_code createFailure;
};

} // namespace calyra
