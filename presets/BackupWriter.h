#pragma once

#include "presets/BackupImage.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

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
    int errorNumber = 0;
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
// leaves nothing behind. Temporaries of the same name that an earlier,
// killed run left are removed.
class BackupWriter {
public:
    // A temporary file older than this belongs to no running backup.
    static constexpr int staleTemporaryAgeSeconds = 60;

    explicit BackupWriter(std::filesystem::path desiredPath);

    BackupWriter(const BackupWriter&) = delete;
    BackupWriter& operator=(const BackupWriter&) = delete;

    // False when the target folder is missing or not a folder;
    // createErrorNumber() then says why.
    bool folderReady() const noexcept { return createError == 0; }
    int createErrorNumber() const noexcept { return createError; }
    const std::filesystem::path& path() const noexcept { return desiredPath; }

    // Writes the image and gives it its final name. Call once.
    BackupWriteResult commit(const BackupImage& image);

    // The whole job in one call: the dated name in the preset folder.
    static BackupWriteResult write(const BackupImage& image, const std::filesystem::path& presetFolder,
                                   const std::tm& confirmedAt);

private:
    void removeStaleTemporaries() const;
    std::FILE* createTemporary();
    bool writeAndClose(const BackupImage& image, std::FILE* file);
    BackupWriteResult placeUnderFreeName();
    BackupWriteResult fail(BackupWriteResult::Kind kind, int errorNumber);
    void discardTemporary() noexcept;

    std::filesystem::path desiredPath;
    std::filesystem::path temporaryPath;
    int createError = 0;
    bool temporaryExists = false;
};

} // namespace calyra
