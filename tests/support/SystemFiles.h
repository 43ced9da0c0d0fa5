#pragma once

#include <filesystem>

#if !defined(_WIN32)
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace calyra::test {

// What the file tests need from the system beyond the standard library: a
// named pipe inside a folder, and a cap on the size of the files this process
// writes (a full disk in small). Windows has neither; there the tests that
// need them are skipped with these words.
#if defined(_WIN32)
constexpr bool namedPipesInFolders = false;
constexpr bool fileSizeCaps = false;
#else
constexpr bool namedPipesInFolders = true;
constexpr bool fileSizeCaps = true;
#endif
constexpr const char* noNamedPipes = "this system keeps no named pipes in folders";
constexpr const char* noFileSizeCaps = "this system cannot cap the size of a process's files";

inline bool makeNamedPipe(const std::filesystem::path& file)
{
#if defined(_WIN32)
    (void)file;
    return false;
#else
    return ::mkfifo(file.c_str(), 0600) == 0;
#endif
}

// Lets a reader waiting on the named pipe go: the writing end opened and
// closed at once, so that an open for reading returns and the read that
// follows ends the file. False while nobody waits to read.
inline bool releasePipeReader(const std::filesystem::path& file)
{
#if defined(_WIN32)
    (void)file;
    return false;
#else
    const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer < 0)
        return false;
    ::close(writer);
    return true;
#endif
}

// Files may grow to `limitBytes` while it is alive; a write beyond fails with
// EFBIG instead of raising SIGXFSZ.
class FileSizeCap {
public:
    explicit FileSizeCap(unsigned long limitBytes)
    {
#if defined(_WIN32)
        (void)limitBytes;
#else
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = limitBytes;
        setrlimit(RLIMIT_FSIZE, &limited);
#endif
    }
    ~FileSizeCap()
    {
#if !defined(_WIN32)
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
#endif
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
#if !defined(_WIN32)
    rlimit saved {};
    void (*previousHandler)(int) = nullptr;
#endif
};

} // namespace calyra::test
