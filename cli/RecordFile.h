#pragma once

#include "eq/PresetRecord.h"
#include "result/Outcome.h"

#include <filesystem>

namespace calyra {

// A preset's parameter record alone in a file: exactly its 116 bytes, as
// `read-preset` writes it and `write-preset` and `response` read it.
class RecordFile {
public:
    // Status::badFile for a file that is not a regular file, cannot be read
    // or is not exactly 116 bytes long; the record is then untouched.
    static Outcome read(const std::filesystem::path& file, PresetRecord& record);
    // The file is written whole or not at all (a temporary file renamed in
    // its place); Status::fileWriteFailed names the file and the reason.
    static Outcome write(const std::filesystem::path& file, const PresetRecord& record);
};

} // namespace calyra
