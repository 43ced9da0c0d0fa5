/*
 * Shared bench for the file pedal tests. BackupFileOnDisk puts a complete backup into a scratch
 * folder, and ConnectedFile opens such a file and places a Pedal on top of it. The free functions
 * cut presets out of a file's bytes or put them in, so tests can work out the expected content
 * without going through the pedal.
 */
#pragma once

#include "device/Pedal.h"
#include "device/PresetImageLayout.h"
#include "filepedal/BackupFilePedal.h"
#include "tests/support/BackupFileBytes.h"
#include "tests/support/RecordingDiagnostics.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace calyra::test {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t recordSize = PresetImageLayout::blockSize;
constexpr std::size_t titleSize = PresetImageLayout::titleSize;

// The file pedal behind the real link, opened as the connection opens a pedal.
class ConnectedFile {
public:
    // Throws when the file is refused or the link does not open, so a test never runs on a
    // half-opened pedal. A test about refusals must call openFile itself.
    explicit ConnectedFile(const std::filesystem::path& file)
        : opened(BackupFilePedal::openFile(file))
    {
        if (!opened.succeeded())
            throw std::runtime_error(opened.outcome().context());
        pedal = std::make_unique<Pedal>(*opened.value(), diagnostics);
        if (!pedal->link.initialise() || pedal->link.openDevice() != PedalOpening::opened)
            throw std::runtime_error("the link did not open the file pedal");
    }

    BackupFilePedal& filePedal() { return *opened.value(); }
    PresetTransfer& presets() { return pedal->presets; }

    // The order matters: members are destroyed in reverse, so the Pedal goes before the file pedal
    // and the diagnostics it was built on.
    Expected<std::unique_ptr<BackupFilePedal>> opened;
    RecordingDiagnostics diagnostics;
    std::unique_ptr<Pedal> pedal;
};

inline Bytes recordIn(const Bytes& file, int preset)
{
    const std::uint8_t* from = file.data() + backupRecordOffset(preset);
    return Bytes(from, from + recordSize);
}

inline Bytes titleIn(const Bytes& file, int preset)
{
    const std::uint8_t* from = file.data() + backupTitleOffset(preset);
    return Bytes(from, from + titleSize);
}

// No bounds are checked: record and title must hold at least recordSize and titleSize bytes, and
// file must be a full backup.
inline void putPreset(Bytes& file, int preset, const std::uint8_t* record, const std::uint8_t* title)
{
    std::copy_n(record, recordSize, file.data() + backupRecordOffset(preset));
    std::copy_n(title, titleSize, file.data() + backupTitleOffset(preset));
}

inline Bytes newRecord()
{
    Bytes record(recordSize);
    // A repeatable pattern that varies from byte to byte: 0xC3, 0xC6, 0xC9 and so on. The cast
    // keeps the low byte once i * 5 passes 255.
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<std::uint8_t>(0xC3 ^ (i * 5));
    return record;
}

// Padded with spaces because putPreset copies titleSize bytes whatever the text's length.
inline const Bytes newTitle = { 'L', 'e', 'a', 'd', ' ', 'B', 'o', 'o', 's', 't', ' ', ' ', ' ', ' ' };

// A whole backup file, b.bkp, alone in a scratch folder; the tests' fixtures
// hold one.
struct BackupFileOnDisk {
    Bytes onDisk() const { return ScratchFolder::read(file); }

    // Keep this order: writing the file needs both the folder and the original bytes, and members
    // are initialised as declared.
    ScratchFolder folder;
    const Bytes original = backupFileBytes();
    const std::filesystem::path file = folder.write("b.bkp", original);
};

} // namespace calyra::test
