/*
 * Takes an exclusive system lock on a small file beside the one being worked on, and answers
 * whether that file may be written. acquire opens or creates the lock file, locks it and puts the
 * open handle in the FileLock it returns; release, which the destructor and move assignment also
 * call, removes the file and closes the handle. A handle of -1 stands for "not held" throughout,
 * and moving a lock leaves -1 behind, so one object at a time lets go of it.
 */
#include "platform/FileLock.h"

#include <cerrno>
#include <utility>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace calyra::platform {

namespace {

// For a file of mode 0444 this is false even for root, whom the system itself would let write. A
// status that cannot be read counts as no right.
bool modeLetsSomeoneWrite(const std::filesystem::path& file)
{
    std::error_code error;
    const auto permissions = std::filesystem::status(file, error).permissions();
    const auto anyWrite = std::filesystem::perms::owner_write | std::filesystem::perms::group_write
        | std::filesystem::perms::others_write;
    return !error && (permissions & anyWrite) != std::filesystem::perms::none;
}

} // namespace

FileLock::~FileLock()
{
    release();
}

FileLock::FileLock(FileLock&& other) noexcept
    : lockFile(std::move(other.lockFile))
    , handle(std::exchange(other.handle, -1))
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    // Without this test, assigning a lock to itself would release it and remove its file.
    if (this != &other) {
        release();
        lockFile = std::move(other.lockFile);
        handle = std::exchange(other.handle, -1);
    }
    return *this;
}

std::filesystem::path FileLock::lockFileOf(const std::filesystem::path& file)
{
    // "/a/song.bin" gives "/a/.song.bin.lock", in the same folder.
    std::filesystem::path lock = file;
    lock.replace_filename("." + file.filename().string() + ".lock");
    return lock;
}

bool FileLock::held() const
{
    return handle != -1;
}

#if defined(_WIN32)

FileLock FileLock::acquire(const std::filesystem::path& file, std::error_code& error, Wait wait)
{
    FileLock lock;
    lock.lockFile = lockFileOf(file);
    // Sharing reads and writes lets a second process open the file and get as far as asking for
    // the lock. Deletion is not shared, so the file cannot be removed while someone has it open.
    HANDLE opened = CreateFileW(lock.lockFile.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        error = std::error_code(static_cast<int>(GetLastError()), std::system_category());
        return lock;
    }
    // Zero offset and a length of one: every process locks the same first byte, which may lie past
    // the end of an empty file.
    OVERLAPPED whole {};
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait == Wait::no ? LOCKFILE_FAIL_IMMEDIATELY : 0);
    if (LockFileEx(opened, flags, 0, 1, 0, &whole) == 0) {
        // Read before CloseHandle, which may set an error of its own.
        const DWORD lockError = GetLastError();
        CloseHandle(opened);
        error = lockError == ERROR_LOCK_VIOLATION
            ? std::make_error_code(std::errc::resource_unavailable_try_again)
            : std::error_code(static_cast<int>(lockError), std::system_category());
        return lock;
    }
    error.clear();
    lock.handle = reinterpret_cast<std::intptr_t>(opened);
    return lock;
}

// A lock file another process has open cannot be removed: it stays for that one.
void FileLock::release() noexcept
{
    // Makes a second release harmless: by then the lock file of that name may belong to another
    // process.
    if (handle == -1)
        return;
    CloseHandle(reinterpret_cast<HANDLE>(handle));
    handle = -1;
    DeleteFileW(lockFile.c_str());
}

bool mayWrite(const std::filesystem::path& file)
{
    return modeLetsSomeoneWrite(file) && _waccess(file.c_str(), 2) == 0;
}

#else

FileLock FileLock::acquire(const std::filesystem::path& file, std::error_code& error, Wait wait)
{
    FileLock lock;
    lock.lockFile = lockFileOf(file);
    const int operation = LOCK_EX | (wait == Wait::no ? LOCK_NB : 0);
    // A lock file that its holder removed while this process waited for it
    // locks nothing: the name is looked at again after each lock.
    for (;;) {
        // O_CLOEXEC keeps the descriptor out of programs started from here, which would otherwise
        // hold the lock on after this process let go. O_NOFOLLOW makes a symbolic link under this
        // name an error.
        const int descriptor = ::open(lock.lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (descriptor < 0) {
            error = std::error_code(errno, std::generic_category());
            return lock;
        }
        int locked = ::flock(descriptor, operation);
        // A signal (Ctrl+C) only interrupts the wait; the stop comes at the next safe point.
        while (locked != 0 && errno == EINTR)
            locked = ::flock(descriptor, operation);
        if (locked != 0) {
            const int lockError = errno;
            ::close(descriptor);
            error = lockError == EWOULDBLOCK ? std::make_error_code(std::errc::resource_unavailable_try_again)
                                             : std::error_code(lockError, std::generic_category());
            return lock;
        }
        struct stat held { };
        struct stat named { };
        // Compares the file that was locked with the one the name leads to now. If the last holder
        // unlinked it during the wait, the name is gone or has another inode, so the loop opens or
        // creates the file afresh.
        if (::fstat(descriptor, &held) == 0 && ::stat(lock.lockFile.c_str(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino) {
            error.clear();
            lock.handle = descriptor;
            return lock;
        }
        ::close(descriptor);
    }
}

// Removed while still locked, so no other process can lock the old file
// after this one lets go of it.
void FileLock::release() noexcept
{
    if (handle == -1)
        return;
    ::unlink(lockFile.c_str());
    ::close(static_cast<int>(handle));
    handle = -1;
}

// Both tests must pass, so a missing file counts as not writable.
bool mayWrite(const std::filesystem::path& file)
{
    return modeLetsSomeoneWrite(file) && ::access(file.c_str(), W_OK) == 0;
}

#endif

} // namespace calyra::platform
