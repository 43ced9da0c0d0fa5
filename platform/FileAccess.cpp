#include "platform/FileAccess.h"

#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <string>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace calyra::platform {

#if defined(_WIN32)

namespace {

// Windows' C library knows no "x": the file is created with _O_EXCL and then
// given to a stream with the remaining letters.
std::FILE* createExclusively(const std::filesystem::path& file, const char* mode)
{
    const bool binary = std::strchr(mode, 'b') != nullptr;
    const bool update = std::strchr(mode, '+') != nullptr;
    const int flags = _O_CREAT | _O_EXCL | _O_TRUNC | (update ? _O_RDWR : _O_WRONLY) | (binary ? _O_BINARY : _O_TEXT);
    const int descriptor = _wopen(file.c_str(), flags, _S_IREAD | _S_IWRITE);
    if (descriptor < 0)
        return nullptr;
    const char* streamMode = update ? (binary ? "w+b" : "w+") : (binary ? "wb" : "w");
    std::FILE* stream = _fdopen(descriptor, streamMode);
    if (stream == nullptr)
        _close(descriptor);
    return stream;
}

} // namespace

std::FILE* openFile(const std::filesystem::path& file, const char* mode)
{
    if (std::strchr(mode, 'x') != nullptr)
        return createExclusively(file, mode);
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(file.c_str(), wideMode.c_str());
}

bool flushToDisk(std::FILE* file)
{
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
        return {};
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

// MOVEFILE_WRITE_THROUGH has already waited for the folder's entry.
std::error_code flushFolder(const std::filesystem::path&)
{
    return {};
}

unsigned long processId()
{
    return static_cast<unsigned long>(_getpid());
}

bool createFolder(const std::filesystem::path& folder)
{
    return _wmkdir(folder.c_str()) == 0;
}

// _isatty says yes for every character device, NUL among them, so that a
// script's `< NUL` would be asked questions: only a console has a console mode.
bool isTerminal(std::FILE* stream)
{
    const intptr_t handle = _get_osfhandle(_fileno(stream));
    DWORD mode = 0;
    return handle != -1 && GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) != 0;
}

#else

namespace {

constexpr mode_t folderPermissions = 0755;

} // namespace

std::FILE* openFile(const std::filesystem::path& file, const char* mode)
{
    return std::fopen(file.c_str(), mode);
}

bool flushToDisk(std::FILE* file)
{
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::rename(from.c_str(), to.c_str()) == 0)
        return {};
    return std::error_code(errno, std::generic_category());
}

std::error_code flushFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::error_code(errno, std::generic_category());
    const int flushed = ::fsync(descriptor);
    const int flushError = errno;
    ::close(descriptor);
    // Some file systems keep no folder apart to flush: their names are safe already.
    if (flushed != 0 && flushError != EINVAL && flushError != ENOTSUP)
        return std::error_code(flushError, std::generic_category());
    return {};
}

unsigned long processId()
{
    return static_cast<unsigned long>(::getpid());
}

bool createFolder(const std::filesystem::path& folder)
{
    return ::mkdir(folder.c_str(), folderPermissions) == 0;
}

bool isTerminal(std::FILE* stream)
{
    return ::isatty(::fileno(stream)) != 0;
}

#endif

} // namespace calyra::platform
