/*
 * Answers a pedal's reports from a backup file's presets. openFile takes the lock, checks the
 * bytes and fills memory; write hands each report to the firmware, which works on that memory, and
 * keeps the reply until read collects it. savedBytes is the reference copy: comparing memory with
 * it tells whether a save is due, and reloading from it undoes changes that could not be saved.
 * Between beginChanges and endChanges saving is put off until the outermost operation ends. One
 * mutex guards the link state, the presets and the save result.
 */
#include "filepedal/BackupFilePedal.h"

#include "device/PedalGeometry.h"
#include "device/PedalProtocol.h"
#include "files/AtomicFileWriter.h"
#include "files/FileHandle.h"
#include "files/RegularFile.h"
#include "platform/FileAccess.h"
#include "presets/BackupFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace calyra {

namespace {

constexpr const char* noError = "";
constexpr const char* notOpenError = "The device is not open.";
constexpr const char* emptyReportError = "A report needs at least its report number.";
constexpr const char* noBootloaderError
    = "A backup file stands in for the pedal: it never restarts into its bootloader.";

constexpr std::uint8_t statusError = 0xFF;

Outcome refuse(const std::filesystem::path& file, const std::string& reason)
{
    return Outcome::failure(Status::badFile, file.string() + ": " + reason);
}

std::string systemReason(int errorNumber)
{
    // An errno of 0 becomes EIO, so a failure whose cause was not recorded is never worded as a
    // success.
    return std::error_code(errorNumber != 0 ? errorNumber : EIO, std::generic_category()).message();
}

std::size_t blockOffset(std::size_t preset)
{
    return BackupLayout::fileOffset(BackupLayout::slotOffset(static_cast<int>(preset)));
}

std::size_t titleOffset(std::size_t preset)
{
    return BackupLayout::fileOffset(BackupLayout::titleSlotOffset(static_cast<int>(preset)));
}

// Serves both the first load and the undo after a failed save. The sizes of the memory's block and
// title set how much is copied, so the other bytes of a slot are not taken over.
template <typename Bytes> void loadPresets(const Bytes& file, PedalMemory& memory)
{
    for (std::size_t preset = 0; preset < PedalMemory::presetCount; ++preset) {
        auto& block = memory.presetBlock(preset);
        auto& title = memory.title(preset);
        std::copy_n(file.begin() + blockOffset(preset), block.size(), block.begin());
        std::copy_n(file.begin() + titleOffset(preset), title.size(), title.begin());
    }
}

// Only the records and the titles: every other byte of the file stays.
template <typename Bytes> void storePresets(const PedalMemory& memory, Bytes& file)
{
    for (std::size_t preset = 0; preset < PedalMemory::presetCount; ++preset) {
        const auto& block = memory.presetBlock(preset);
        const auto& title = memory.title(preset);
        std::copy(block.begin(), block.end(), file.begin() + blockOffset(preset));
        std::copy(title.begin(), title.end(), file.begin() + titleOffset(preset));
    }
}

bool isThePedal(std::uint16_t vendorId, std::uint16_t productId)
{
    return vendorId == PedalGeometry::vendorId && productId == PedalGeometry::productId;
}

} // namespace

Expected<std::unique_ptr<BackupFilePedal>> BackupFilePedal::openFile(const std::filesystem::path& file, Access access)
{
    if (Outcome regular = checkRegularFile(file); !regular.succeeded())
        return regular;
    std::error_code error;
    // Links are resolved once, here; the lock and every save then use this same path. A missing
    // file already fails at this step.
    const std::filesystem::path savePath = std::filesystem::canonical(file, error);
    if (error)
        return refuse(file, error.message());
    // Locked first: bytes read before the lock could be older than the
    // save of a program that held it a moment ago.
    std::unique_ptr<BackupFilePedal> pedal(new BackupFilePedal(file, savePath, Bytes {}));
    if (Outcome locked = pedal->lockOrReadOnly(access); !locked.succeeded())
        return locked;

    errno = 0;
    FileHandle handle(platform::openFile(file, "rb"));
    if (!handle)
        return refuse(file, systemReason(errno));
    // One byte more than a backup tells a longer file apart.
    std::array<std::uint8_t, BackupLayout::fileSize + 1> bytes {};
    // Anything longer than a backup reads as fileSize + 1 bytes: with 9227 bytes to a backup, a
    // file of 20000 gives 9228 and is refused below.
    const std::size_t sizeBytes = std::fread(bytes.data(), 1, bytes.size(), handle.get());
    if (std::ferror(handle.get()))
        return refuse(file, systemReason(errno));
    handle.reset();

    if (sizeBytes != BackupLayout::fileSize)
        return refuse(file,
            "not a backup file (" + std::to_string(sizeBytes) + " bytes where a backup has "
                + std::to_string(BackupLayout::fileSize) + ")");
    if (!BackupFile::parse(bytes.data(), sizeBytes).succeeded())
        return refuse(file, std::string("not a backup file (it does not start with \"") + BackupLayout::magic + "\")");

    // The object was built with zeroed bytes to hold the lock, so the reference copy and the
    // presets get their real content only now.
    std::copy_n(bytes.begin(), pedal->savedBytes.size(), pedal->savedBytes.begin());
    loadPresets(pedal->savedBytes, pedal->memory);
    return pedal;
}

Outcome BackupFilePedal::lockOrReadOnly(Access access)
{
    if (access == Access::readingOnly) {
        // A non-empty reason is itself the read-only flag: readOnly() and saveChangedPresets()
        // both test this text. Success is returned because reading still works.
        whyReadOnly = givenPath.string() + " is opened for reading only";
        return Outcome::success();
    }
    if (!platform::mayWrite(savePath)) {
        whyReadOnly = givenPath.string() + " is write-protected: it is opened for reading only and no change is saved";
        return Outcome::success();
    }
    std::error_code error;
    lock = platform::FileLock::acquire(savePath, error);
    // Only a lock held elsewhere refuses the file. Every other lock error leaves it open for
    // reading, with the cause kept in whyReadOnly.
    if (error == std::errc::resource_unavailable_try_again)
        return Outcome::failure(Status::inUse,
            givenPath.string()
                + " is in use by another Calyra program: close it there first, so that no change is lost");
    if (error)
        whyReadOnly = givenPath.string()
            + " is opened for reading only and no change is saved (its folder takes no lock file: " + error.message()
            + ")";
    return Outcome::success();
}

// Members are built in the order of their declaration, so memory exists by the time it is passed
// to firmware. Keep memory declared before firmware.
BackupFilePedal::BackupFilePedal(
    std::filesystem::path pathAsGiven, std::filesystem::path pathToSave, const Bytes& fileBytes)
    : givenPath(std::move(pathAsGiven))
    , savePath(std::move(pathToSave))
    , savedBytes(fileBytes)
    , firmware(memory, PedalFirmware::Mode::application)
{
    memory.serialNumber = serialNumber;
    loadPresets(savedBytes, memory);
}

int BackupFilePedal::initialise()
{
    return 0;
}

void BackupFilePedal::release()
{
    close();
}

std::vector<AttachedDevice> BackupFilePedal::attachedDevices(std::uint16_t vendorId, std::uint16_t productId)
{
    if (!isThePedal(vendorId, productId))
        return {};
    return { { devicePath(), "" } };
}

bool BackupFilePedal::openPath(const std::string& path)
{
    Guard guard(mutex);
    // A path that does not match also ends a handle that was open, and in both cases an unread
    // reply is dropped.
    handleOpen = path == devicePath();
    replyPending = false;
    errorText = handleOpen ? noError : notOpenError;
    return handleOpen;
}

void BackupFilePedal::close()
{
    // Only the link state is reset. The file lock, the presets and the depth of running operations
    // stay, so openPath can take up the link again.
    Guard guard(mutex);
    handleOpen = false;
    replyPending = false;
}

bool BackupFilePedal::isOpen() const
{
    Guard guard(mutex);
    return handleOpen;
}

// Returns the number of bytes taken, or -1 with errorText set. A new request discards the reply to
// the one before, so at most one reply waits.
int BackupFilePedal::write(const std::uint8_t* report, std::size_t length)
{
    Guard guard(mutex);
    replyPending = false;
    if (!handleOpen) {
        errorText = notOpenError;
        return -1;
    }
    if (length == 0) {
        errorText = emptyReportError;
        return -1;
    }
    // Bytes beyond bufferSize are cut off, and the return value then counts the shortened report,
    // not the caller's length.
    const std::size_t received = std::min(length, protocol::bufferSize);
    PedalResponse response = firmware.handle(report, received);
    if (response.restart == PedalResponse::Restart::intoBootloader) {
        errorText = noBootloaderError;
        return -1;
    }
    errorText = noError;
    // Only a status reply without an error can lead to a save; data replies and refused requests
    // skip it.
    const bool accepted = response.kind == PedalResponse::Kind::statusReply
        && !protocol::statusMeansError(response.report[PedalResponse::statusOffset]);
    // Saving comes before the reply is queued, so a failed save can still turn its status into an
    // error. Inside an operation the depth is above 0 and endChanges saves instead. An accepted
    // request that changed nothing passes without touching the file.
    if (accepted && changeDepth == 0 && !saveChangedPresets())
        response.report[PedalResponse::statusOffset] = statusError;
    if (response.hasReply()) {
        pendingReply = response.report;
        replyPending = true;
    }
    return static_cast<int>(received);
}

int BackupFilePedal::read(std::uint8_t* report, std::size_t capacity, int)
{
    Guard guard(mutex);
    if (!handleOpen) {
        errorText = notOpenError;
        return -1;
    }
    errorText = noError;
    // The file answers at once: a request it does not answer times out at once.
    if (!replyPending || capacity == 0)
        return 0;
    // A reply is handed out once: if capacity is smaller than the reply, the rest is lost, since
    // the pending flag is cleared below.
    const std::size_t length = std::min(capacity, pendingReply.size());
    std::copy_n(pendingReply.begin(), length, report);
    replyPending = false;
    return static_cast<int>(length);
}

const char* BackupFilePedal::lastError()
{
    Guard guard(mutex);
    // The pointer stays valid after the mutex is released, because errorText is only ever set to
    // string constants.
    return errorText;
}

std::string BackupFilePedal::fileName() const
{
    return givenPath.filename().string();
}

std::string BackupFilePedal::devicePath() const
{
    return givenPath.string();
}

void BackupFilePedal::beginChanges()
{
    Guard guard(mutex);
    ++changeDepth;
}

Outcome BackupFilePedal::endChanges()
{
    Guard guard(mutex);
    // The test keeps an unmatched call from taking the depth below 0. With two nested operations
    // the inner end goes from 2 to 1 and reports success without saving; the outer one reaches 0
    // and saves the changes of both.
    if (changeDepth > 0)
        --changeDepth;
    if (changeDepth > 0 || saveChangedPresets())
        return Outcome::success();
    return lastSave;
}

Outcome BackupFilePedal::lastSaveOutcome() const
{
    Guard guard(mutex);
    return lastSave;
}

// The caller must hold the mutex. It is not recursive, so locking it again here would deadlock.
bool BackupFilePedal::saveChangedPresets()
{
    // Starting from the saved bytes keeps everything outside the records and titles identical, so
    // the comparison below reacts to preset changes alone.
    Bytes changed = savedBytes;
    storePresets(memory, changed);
    // Changes that cancel out, such as a swap done twice in one operation, need no write. This
    // also counts as a success for a read-only file, and it clears an earlier failure from
    // lastSave.
    if (changed == savedBytes) {
        lastSave = Outcome::success();
        return true;
    }
    lastSave = whyReadOnly.empty() ? AtomicFileWriter::replace(savePath, changed.data(), changed.size())
                                   : Outcome::failure(Status::fileWriteFailed, whyReadOnly);
    if (!lastSave.succeeded()) {
        // savedBytes has not been touched yet, so it can restore the presets to what they were
        // before the unsaved changes.
        loadPresets(savedBytes, memory);
        return false;
    }
    savedBytes = changed;
    return true;
}

} // namespace calyra
