/*
 * Locates the two library files inside a given folder and loads a fixed number of bytes from each.
 * The readers and the checks all end in readLeading, so a check does the full read and drops the
 * bytes: a file passes by the same rules that a later read applies. Nothing is kept between calls,
 * so that later read opens the file again and can still fail.
 */
#include "update/LibraryFiles.h"

#include "files/FileHandle.h"
#include "files/RegularFile.h"
#include "platform/FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace calyra {

namespace {

// Carries the error number twice: as text behind the path for the message, and as a
// generic_category code that a caller can compare.
Outcome unreadable(const std::filesystem::path& path, int errorNumber)
{
    return Outcome::failure(Status::badFile, path.string() + ": " + std::strerror(errorNumber),
        std::error_code(errorNumber, std::generic_category()));
}

} // namespace

namespace {

} // namespace

std::filesystem::path LibraryFiles::defaultFolder()
{
    return folderName;
}

std::filesystem::path LibraryFiles::protosetPath(const std::filesystem::path& binFolder)
{
    return binFolder / protosetName;
}

std::filesystem::path LibraryFiles::factorysetPath(const std::filesystem::path& binFolder)
{
    return binFolder / factorysetName;
}

Expected<std::vector<std::uint8_t>> LibraryFiles::readPrototypes(const std::filesystem::path& binFolder)
{
    return readLeading(protosetPath(binFolder), protosetSizeBytes);
}

Expected<std::vector<std::uint8_t>> LibraryFiles::readFactoryPresets(const std::filesystem::path& binFolder)
{
    return readLeading(factorysetPath(binFolder), factorysetSizeBytes);
}

// Stops at the first bad file, so when both are bad the outcome names the prototype library.
Outcome LibraryFiles::checkBoth(const std::filesystem::path& binFolder)
{
    if (const Outcome prototypes = check(protosetPath(binFolder), protosetSizeBytes); !prototypes.succeeded())
        return prototypes;
    return checkFactoryPresets(binFolder);
}

Outcome LibraryFiles::checkFactoryPresets(const std::filesystem::path& binFolder)
{
    return check(factorysetPath(binFolder), factorysetSizeBytes);
}

Outcome LibraryFiles::check(const std::filesystem::path& path, std::size_t sizeBytes)
{
    return readLeading(path, sizeBytes).outcome();
}

Expected<std::vector<std::uint8_t>> LibraryFiles::readLeading(const std::filesystem::path& path, std::size_t sizeBytes)
{
    // A pipe would block the read and a folder holds no library.
    if (const Outcome regular = checkRegularFile(path); !regular.succeeded()) {
        // A missing file is told as missing; anything else there is no library.
        std::error_code error;
        // The overload with an error_code reports instead of throwing. A path that does not exist
        // has the type not_found and becomes ENOENT; a folder, for one, becomes EINVAL.
        const bool missing = std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found;
        return Outcome::failure(
            Status::badFile, regular.context(), std::error_code(missing ? ENOENT : EINVAL, std::generic_category()));
    }
    // Cleared so that a value left by an earlier call is not taken for the reason of this open or
    // read.
    errno = 0;
    FileHandle file(platform::openFile(path, "rb"));
    if (!file)
        return unreadable(path, errno);
    std::vector<std::uint8_t> bytes(sizeBytes);
    // With an element size of 1 the result counts bytes. For the prototypes, a file of 2815 bytes
    // gives 2815 and is refused below, while one of 3000 gives 2816 and its last 184 bytes stay
    // unread.
    const std::size_t count = std::fread(bytes.data(), 1, sizeBytes, file.get());
    // Tested before the length, because a read error also leaves the count short and would be told
    // as a cut file.
    if (std::ferror(file.get()))
        return unreadable(path, errno != 0 ? errno : EIO);
    if (count < sizeBytes)
        return Outcome::failure(Status::badFile,
            path.string() + ": shorter than the " + std::to_string(sizeBytes) + " bytes of its library",
            FileFault::cutShort);
    return bytes;
}

} // namespace calyra
