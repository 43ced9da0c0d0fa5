#pragma once

#include "tests/support/EnvironmentChange.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>

namespace calyra::test {

// A fresh home folder for as long as it lives: what the program keeps for
// the user (history, automatic backups, swap recovery files) goes there,
// never into the home of whoever runs the tests. The variables that choose
// the user's folders are set back as they were afterwards.
class ScratchHome {
public:
    ScratchHome()
    {
#if defined(_WIN32)
        environment.set("HOMEDRIVE", folder.path.string());
        environment.set("USERPROFILE", folder.path.string());
#else
        environment.set("HOME", folder.path.string());
        environment.unset("XDG_DATA_HOME");
#endif
    }

    const std::filesystem::path& path() const
    {
        return folder.path;
    }

private:
    TemporaryFolder folder;
    EnvironmentChange environment;
};

} // namespace calyra::test
