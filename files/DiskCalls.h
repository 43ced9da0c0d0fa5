#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace calyra {

// The calls by which a save reaches the disk: flushing a written file,
// giving it its final name, flushing the folder's list of names. Every save
// of the atomic file writer goes through the calls in place, which are the
// system's own. A test puts others in place to see a save fail where no real
// disk fails on demand (a full disk at the flush, a rename refused), and to
// count that every save waits for the disk.
class DiskCalls {
public:
    DiskCalls() = default;
    virtual ~DiskCalls() = default;
    DiskCalls(const DiskCalls&) = delete;
    DiskCalls& operator=(const DiskCalls&) = delete;

    // As platform::flushToDisk: false, with errno set, when the bytes did not
    // reach the disk.
    virtual bool flushToDisk(std::FILE* file);
    // As platform::replaceFile.
    virtual std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
    // As platform::flushFolder.
    virtual std::error_code flushFolder(const std::filesystem::path& folder);

    // The calls saves make now.
    static DiskCalls& inUse();
    // Puts `calls` in place (nullptr: the system's own) and gives back the
    // calls that were in place, or nullptr for the system's own.
    static DiskCalls* putInPlace(DiskCalls* calls);
};

} // namespace calyra
