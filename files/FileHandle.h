#pragma once

#include <cstdio>
#include <memory>

namespace calyra {

// Closes a file opened with fopen (or platform::openFile) when its handle goes.
struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

// An open file that is closed on every way out of the function holding it.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

} // namespace calyra
