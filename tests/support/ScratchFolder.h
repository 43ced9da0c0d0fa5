#pragma once

#include "platform/FileAccess.h"
#include "tests/support/TemporaryFolder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace calyra::test {

// A temporary folder that the tests fill with files and read back, byte for
// byte.
class ScratchFolder {
public:
    const std::filesystem::path& path() const { return folder.path; }

    std::vector<std::filesystem::path> entries() const
    {
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            names.push_back(entry.path().filename());
        return names;
    }

    std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path file = folder.path / name;
        std::FILE* handle = platform::openFile(file, "wb");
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
        bytes.resize(count);
        return bytes;
    }

private:
    TemporaryFolder folder;
};

} // namespace calyra::test
