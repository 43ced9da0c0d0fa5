#pragma once

#include "tests/support/FlowRecorders.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace calyra::test {

// A fresh home folder for as long as it lives: what the program keeps for
// the user (history, automatic backups) goes there, never into the home of
// whoever runs the tests. The variables that choose the user's folders are
// set back as they were afterwards.
class ScratchHome {
public:
    ScratchHome()
    {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved.push_back(value == nullptr ? std::nullopt : std::optional<std::string>(value));
            unsetenv(name);
        }
        setenv("HOME", folder.path.c_str(), 1);
    }
    ~ScratchHome()
    {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                setenv(names[i], saved[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const std::filesystem::path& path() const { return folder.path; }

private:
    static constexpr const char* names[] = { "HOME", "HOMEDRIVE", "USERPROFILE", "XDG_DATA_HOME" };
    TemporaryFolder folder;
    std::vector<std::optional<std::string>> saved;
};

} // namespace calyra::test
