#pragma once

#include "result/Outcome.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace calyra {

// Replaces a file's whole content without ever leaving it half written: the
// new bytes go to a temporary file beside it, reach the disk, and only then
// take the file's name. On any failure the file keeps its old content and
// the temporary file is gone.
class FileReplacer {
public:
    // Status::fileWriteFailed names `target` and the system's reason
    // ("<target>: Permission denied").
    static Outcome replace(const std::filesystem::path& target, const std::uint8_t* bytes, std::size_t sizeBytes);
};

} // namespace calyra
