#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace calyra::platform {

// An exclusive lock one process holds while it works on a file (flock on
// Linux, LockFileEx on Windows), taken on a lock file of its own beside it,
// ".<name>.lock", which no save ever replaces. Another process asking for it
// is refused at once; the system lets go when the process ends, however it
// ends, so a killed program never leaves the file locked.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether a lock another process holds refuses at once or is waited for.
    // Waiting suits a lock held for a moment only (an entry appended).
    enum class Wait { no, untilFree };

    // The lock of `file`; on failure one not held, with `error` saying why:
    // std::errc::resource_unavailable_try_again while another process holds it.
    static FileLock acquire(const std::filesystem::path& file, std::error_code& error, Wait wait = Wait::no);

    static std::filesystem::path lockFileOf(const std::filesystem::path& file);
    bool held() const;
    // Lets go and removes the lock file.
    void release() noexcept;

private:
    std::filesystem::path lockFile;
    std::intptr_t handle = -1;
};

// Whether this process may write `file`: the system's own answer, and for any
// user (root too) never where the file's mode gives no one the right.
bool mayWrite(const std::filesystem::path& file);

} // namespace calyra::platform
