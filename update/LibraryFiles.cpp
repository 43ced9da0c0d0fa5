#include "update/LibraryFiles.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace calyra {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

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

LibraryFileResult LibraryFiles::readLeading(const std::filesystem::path& path, std::size_t sizeBytes)
{
    LibraryFileResult result;
    errno = 0;
    FileHandle file(std::fopen(path.c_str(), "rb"));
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
