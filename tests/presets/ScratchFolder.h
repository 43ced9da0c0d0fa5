/*
 * Gives a test a directory of its own on disk, with helpers to write files into it, read them back
 * and list them. The directory lives as long as the object, so paths handed out by path() and
 * write() lead nowhere after it is destroyed.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/FileAccess.h"

namespace calyra::test {

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it at the end of the test.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // create_directory returns false when the name already exists, so the loop draws another
        // number until it has made a directory itself; other failures throw.
        std::random_device seed;
        do
            root = std::filesystem::temp_directory_path() / ("calyra-presets-" + std::to_string(seed()));
        while (!std::filesystem::create_directory(root));
    }
    ~ScratchFolder()
    {
        // The overload with an error code does not throw on a file system error, which would end
        // the program if it escaped a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    const std::filesystem::path& path() const { return root; }

    std::vector<std::filesystem::path> entries() const
    {
        // Bare file names of the top level, in no particular order; compare them sorted when there
        // are several.
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            names.push_back(entry.path().filename());
        return names;
    }

    std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path file = root / name;
        std::FILE* handle = platform::openFile(file, "wb");
        // An empty vector still leaves an empty file, since opening with "wb" creates it.
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), handle);
        std::fclose(handle);
        return file;
    }

    static std::vector<std::uint8_t> read(const std::filesystem::path& file)
    {
        std::vector<std::uint8_t> bytes(std::filesystem::file_size(file));
        std::FILE* handle = platform::openFile(file, "rb");
        const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), handle);
        std::fclose(handle);
        // Drops the zero bytes at the end if fewer were read than the size announced.
        bytes.resize(count);
        return bytes;
    }

private:
    std::filesystem::path root;
};

} // namespace calyra::test
