#pragma once

#include "presets/BackupLayout.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace calyra {

struct BackupReadResult {
    enum class Kind {
        ok,
        // The file could not be opened or read; errorNumber says why.
        cannotOpen,
        // Not a whole backup: the magic differs or the file is shorter than
        // a backup. Nothing of it may reach the pedal.
        wrongFile,
    };

    Kind kind = Kind::wrongFile;
    int errorNumber = 0;
    // The bytes read, at most a backup's size: a file cut short tells its length.
    std::size_t sizeBytes = 0;
    // The presets to write back, valid only when kind is ok.
    BackupBody body {};
};

// Reads a ".bkp" file for a restore. The name and extension of the file do
// not matter; the magic (case-sensitive) and a length of at least 9227 bytes
// do. Bytes after the 9227th are ignored.
class BackupFile {
public:
    static BackupReadResult read(const std::filesystem::path& path);
    static BackupReadResult parse(const std::uint8_t* data, std::size_t sizeBytes);
};

} // namespace calyra
