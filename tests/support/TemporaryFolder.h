/*
 * Creates a uniquely named folder under the system's temporary directory and removes it with its
 * contents on destruction.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace calyra::test {

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::random_device seed;
        // create_directory returns false for a folder that already exists, so another number is
        // drawn.
        do
            path = std::filesystem::temp_directory_path() / ("calyra-test-" + std::to_string(seed()));
        while (!std::filesystem::create_directory(path));
    }
    ~TemporaryFolder()
    {
        // Taking the error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path path;
};

} // namespace calyra::test
