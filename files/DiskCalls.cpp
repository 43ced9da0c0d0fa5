/*
 * Forwards flushes and renames to the platform functions, and keeps one atomic pointer through
 * which putInPlace can swap in another object for inUse to hand out.
 */
#include "files/DiskCalls.h"

#include "platform/FileAccess.h"

#include <atomic>

namespace calyra {

namespace {

// Not owned: whoever places an object must keep it alive until it is taken out again.
std::atomic<DiskCalls*> placedCalls { nullptr };

} // namespace

bool DiskCalls::flushToDisk(std::FILE* file)
{
    return platform::flushToDisk(file);
}

std::error_code DiskCalls::replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return platform::replaceFile(from, to);
}

std::error_code DiskCalls::flushFolder(const std::filesystem::path& folder)
{
    return platform::flushFolder(folder);
}

DiskCalls& DiskCalls::inUse()
{
    static DiskCalls systemCalls;
    DiskCalls* placed = placedCalls.load();
    return placed != nullptr ? *placed : systemCalls;
}

DiskCalls* DiskCalls::putInPlace(DiskCalls* calls)
{
    return placedCalls.exchange(calls);
}

} // namespace calyra
