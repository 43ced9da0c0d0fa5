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

LibraryFileResult LibraryFiles::readPrototypes(const std::filesystem::path& binFolder)
{
    return readLeading(protosetPath(binFolder), protosetSizeBytes);
}

LibraryFileResult LibraryFiles::readFactoryPresets(const std::filesystem::path& binFolder)
{
    return readLeading(factorysetPath(binFolder), factorysetSizeBytes);
}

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
    const LibraryFileResult read = readLeading(path, sizeBytes);
    switch (read.kind) {
    case LibraryFileResult::Kind::ok:
        return Outcome::success();
    case LibraryFileResult::Kind::tooShort:
        return Outcome::failure(Status::badFile,
            path.string() + ": shorter than the " + std::to_string(sizeBytes) + " bytes of its library");
    case LibraryFileResult::Kind::cannotOpen:
        break;
    }
    if (const Outcome regular = checkRegularFile(path); !regular.succeeded())
        return regular;
    return Outcome::failure(Status::badFile, path.string() + ": " + std::strerror(read.errorNumber));
}

LibraryFileResult LibraryFiles::readLeading(const std::filesystem::path& path, std::size_t sizeBytes)
{
    LibraryFileResult result;
    // A pipe would block the read and a folder holds no library.
    if (!checkRegularFile(path).succeeded()) {
        // A missing file is told as missing; anything else there is no library.
        std::error_code error;
        const bool missing = std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found;
        result.errorNumber = missing ? ENOENT : EINVAL;
        return result;
    }
    errno = 0;
    FileHandle file(platform::openFile(path, "rb"));
    if (!file) {
        result.errorNumber = errno;
        return result;
    }
    result.bytes.resize(sizeBytes);
    const std::size_t count = std::fread(result.bytes.data(), 1, sizeBytes, file.get());
    if (std::ferror(file.get())) {
        result.errorNumber = errno != 0 ? errno : EIO;
        result.bytes.clear();
        return result;
    }
    if (count < sizeBytes) {
        result.kind = LibraryFileResult::Kind::tooShort;
        result.bytes.clear();
        return result;
    }
    result.kind = LibraryFileResult::Kind::ok;
    return result;
}

} // namespace calyra
