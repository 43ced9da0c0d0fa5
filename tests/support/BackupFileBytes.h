#pragma once

#include "presets/BackupLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace calyra::test {

// The bytes of a whole backup file in which no two neighbouring bytes are
// alike and no preset looks like another. The 12 unused bytes of each slot
// and the two bytes after each title hold values that no backup writer puts
// there, so a save that rewrites what it should keep shows at once.
inline std::vector<std::uint8_t> backupFileBytes(std::uint8_t seed = 0)
{
    std::vector<std::uint8_t> bytes(BackupLayout::fileSize);
    std::copy_n(BackupLayout::magic, BackupLayout::magicSize, bytes.begin());
    for (std::size_t offset = BackupLayout::magicSize; offset < bytes.size(); ++offset)
        bytes[offset] = static_cast<std::uint8_t>(offset * 37 + offset / 128 * 11 + seed * 101 + 1);
    return bytes;
}

// Where preset `preset`'s record and title lie in a backup file.
inline std::size_t backupRecordOffset(int preset)
{
    return BackupLayout::fileOffset(BackupLayout::slotOffset(preset));
}
inline std::size_t backupTitleOffset(int preset)
{
    return BackupLayout::fileOffset(BackupLayout::titleSlotOffset(preset));
}

} // namespace calyra::test
