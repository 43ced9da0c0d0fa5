#pragma once

#include "device/Transport.h"
#include "platform/FileLock.h"
#include "presets/BackupLayout.h"
#include "result/Expected.h"
#include "result/Outcome.h"
#include "sim/PedalFirmware.h"
#include "sim/PedalMemory.h"
#include "sim/PedalResponse.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace calyra {

// A backup file in the pedal's place, for editing presets when the pedal is
// not at hand. It answers the link as a pedal running its application: the
// information queries, and the preset reads and writes from the file's 64
// presets. The changes of one operation (a preset written, a swap, a
// restore) are kept in memory and the file is replaced once, when the
// operation ends, so it always holds all of an operation or none of it;
// the 12 unused bytes of each slot and the two bytes after each title stay
// as they were, byte for byte. A change outside any operation is saved
// before it is answered.
//
// A save that fails (read-only folder, full disk) ends the operation as a
// failed save, or answers a change outside one with an ERROR status; the
// pedal then forgets the changes, and lastSaveOutcome() says which file and
// why.
//
// While it is open, the file is locked for this program alone: a second
// program is refused at once (Status::inUse). A file that no one may write
// (by its mode, whoever runs the program) or whose folder takes no lock file
// is opened for reading only: reads work, and every change is refused.
//
// It never restarts: the request to enter the bootloader is refused as a
// failed send, and flash commands get no reply. Firmware update, library
// update and factory reset need the pedal itself (pedalOnlyRefusal).
class BackupFilePedal final : public Transport {
public:
    static constexpr const char* pedalOnlyRefusal = "A backup file stands in for the pedal: firmware update, "
                                                    "library update and factory reset need the pedal itself.";
    // The serial number the information queries report; the program shows
    // the file's name in its place.
    static constexpr PedalMemory::SerialNumber serialNumber { 'B', 'A', 'C', 'K', 'U', 'P' };

    // What the program means to do with the file: change presets (the file
    // locked for it alone), or only read it (no lock: another program may be
    // changing it, and each of its saves replaces the file whole).
    enum class Access { changes, readingOnly };

    // The file in the pedal's place, or Status::badFile for a file that is
    // missing, not a regular file, not 9227 bytes long or without the magic,
    // and Status::inUse while another program has it open. The file is only
    // read. The lock is taken before the file is read, so that what is read
    // is what the last program to hold the file saved.
    static Expected<std::unique_ptr<BackupFilePedal>> openFile(
        const std::filesystem::path& file, Access access = Access::changes);

    BackupFilePedal(const BackupFilePedal&) = delete;
    BackupFilePedal& operator=(const BackupFilePedal&) = delete;

    int initialise() override;
    void release() override;
    // The one device listed is the file, by the path it was given; it has
    // no serial number.
    std::vector<AttachedDevice> attachedDevices(std::uint16_t vendorId, std::uint16_t productId) override;
    bool openPath(const std::string& path) override;
    void close() override;
    bool isOpen() const override;
    int write(const std::uint8_t* report, std::size_t length) override;
    int read(std::uint8_t* report, std::size_t capacity, int timeoutMs) override;
    const char* lastError() override;
    // A file refuses what only the pedal can do; it is never gone.
    bool lastFailureMayEndHandle() const override { return false; }
    void beginChanges() override;
    Outcome endChanges() override;

    // The file as it was given.
    const std::filesystem::path& file() const { return givenPath; }
    // The file's name without its folder, for the window's header.
    std::string fileName() const;
    // The file as the device list names it.
    std::string devicePath() const;
    // How the last preset write ended in the file: success when it was saved
    // or changed nothing, and before the first one. A failure names the file
    // and the reason ("<file>: Permission denied"); a write the link reports
    // as a data error has failed this way.
    Outcome lastSaveOutcome() const;
    // True when the file was opened for reading only; readOnlyReason() says why.
    bool readOnly() const { return !readOnlyReason().empty(); }
    const std::string& readOnlyReason() const { return whyReadOnly; }

private:
    using Bytes = std::array<std::uint8_t, BackupLayout::fileSize>;
    using Guard = std::lock_guard<std::mutex>;

    BackupFilePedal(std::filesystem::path givenPath, std::filesystem::path savePath, const Bytes& fileBytes);

    // Takes the file's lock, or opens it for reading only where the file or
    // its folder cannot be written; a lock another program holds refuses it.
    Outcome lockOrReadOnly(Access access);
    // Saves the presets when requests changed them; false (and the
    // presets as the file holds them again) when the file could not be
    // written.
    bool saveChangedPresets();

    mutable std::mutex mutex;
    const std::filesystem::path givenPath;
    // The file itself, where a link in its place leads: a save replaces the
    // file, not the link.
    const std::filesystem::path savePath;
    // The file's bytes as they lie on the disk.
    Bytes savedBytes;
    PedalMemory memory;
    PedalFirmware firmware;
    Outcome lastSave;
    platform::FileLock lock;
    std::string whyReadOnly;
    // How many operations that change presets are under way.
    int changeDepth = 0;

    bool handleOpen = false;
    bool replyPending = false;
    std::array<std::uint8_t, PedalResponse::reportSize> pendingReply {};
    const char* errorText = "";
};

} // namespace calyra
