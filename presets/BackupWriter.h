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
    // Where the backup now lies (kind ok only).
    std::filesystem::path path;
};

// Writes a backup without ever losing one: the image goes to a temporary
// file in the target folder, which takes its final name only once it is
// complete. An existing file is never replaced; the new backup gets the
// first free name "<name>_2.bkp", "<name>_3.bkp", ... instead.
//
// The temporary file is created first, so that a folder that cannot take a
// file is known before the presets are read from the pedal; a writer that is
// destroyed without a successful commit removes it again.
class BackupWriter {
public:
    explicit BackupWriter(std::filesystem::path desiredPath);
    ~BackupWriter();

    BackupWriter(const BackupWriter&) = delete;
    BackupWriter& operator=(const BackupWriter&) = delete;

    // False when the temporary file could not be created; createErrorNumber()
    // then says why.
    bool isOpen() const noexcept { return file != nullptr; }
    int createErrorNumber() const noexcept { return createError; }

    // Writes the image and gives it its final name. Call once.
    BackupWriteResult commit(const BackupImage& image);

    // The whole job in one call: the dated name in the preset folder.
    static BackupWriteResult write(const BackupImage& image, const std::filesystem::path& presetFolder,
                                   const std::tm& confirmedAt);

private:
    bool writeAndClose(const BackupImage& image);
    BackupWriteResult placeUnderFreeName();
    BackupWriteResult fail(BackupWriteResult::Kind kind, int errorNumber);
    void discardTemporary() noexcept;

    std::filesystem::path desiredPath;
    std::filesystem::path temporaryPath;
    std::FILE* file = nullptr;
    int createError = 0;
    bool temporaryExists = false;
};

} // namespace calyra
