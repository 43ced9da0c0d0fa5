#pragma once

#include "files/DiskCalls.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace calyra::test {

// The disk as a test needs it while this lives: every save's calls to the
// disk are told in `calls` ("flush file", "rename", "flush folder") and done
// for real, unless the test gives a reason for the file's flush or the
// rename to fail with. Works for every user and on every system, where a
// capped file size or a read-only folder does not.
class DiskStandIn : public DiskCalls {
public:
    DiskStandIn()
        : previous(DiskCalls::putInPlace(this))
    {
    }
    ~DiskStandIn() override { DiskCalls::putInPlace(previous); }

    bool flushToDisk(std::FILE* file) override
    {
        calls.push_back("flush file");
        if (flushFailure) {
            errno = flushFailure.value();
            return false;
        }
        return DiskCalls::flushToDisk(file);
    }

    std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        calls.push_back("rename");
        if (renameFailure)
            return renameFailure;
        return DiskCalls::replaceFile(from, to);
    }

    std::error_code flushFolder(const std::filesystem::path& folder) override
    {
        calls.push_back("flush folder");
        return DiskCalls::flushFolder(folder);
    }

    // A disk that fills up: the written bytes never reach it.
    void failFlushes(std::errc reason) { flushFailure = std::make_error_code(reason); }
    // A system that refuses to give the file its final name.
    void failRenames(std::errc reason) { renameFailure = std::make_error_code(reason); }

    std::vector<std::string> calls;

private:
    DiskCalls* previous;
    std::error_code flushFailure;
    std::error_code renameFailure;
};

} // namespace calyra::test
