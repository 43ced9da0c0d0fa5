/*
 * Adds byte-level file helpers to a TemporaryFolder member, so the files go when the object does.
 */
#pragma once

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace calyra::test {

// A temporary folder that the tests fill with files and read back, byte for
// byte.
class ScratchFolder {
public:
    const std::filesystem::path& path() const { return folder.path; }

    // Gives bare names in no particular order, so sort them before comparing; subfolders are
    // listed but not entered.
    std::vector<std::filesystem::path> entries() const
    {
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            names.push_back(entry.path().filename());
        return names;
    }

    // Returns the full path, ready for read(). An absolute name would replace the folder's path.
    std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path file = folder.path / name;
        writeBytes(file, bytes);
        return file;
    }

    static std::vector<std::uint8_t> read(const std::filesystem::path& file) { return fileBytes(file); }

private:
    TemporaryFolder folder;
};

} // namespace calyra::test
