#pragma once

#include "presets/BackupLayout.h"
#include "result/Expected.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace calyra {

// Reads a ".bkp" file for a restore. The name and extension of the file do
// not matter; the magic (case-sensitive) and a length of at least 9227 bytes
// do. Bytes after the 9227th are ignored.
//
// Gives the presets to write back, or a badFile outcome: unreadable with the
// system's reason; cut short ("The file is 100 bytes; a backup is 9227
// bytes."); or of another kind, when the magic differs. Nothing of a file
// that is not a whole backup may reach the pedal.
class BackupFile {
public:
    static Expected<BackupBody> read(const std::filesystem::path& path);
    static Expected<BackupBody> parse(const std::uint8_t* data, std::size_t sizeBytes);
};

} // namespace calyra
