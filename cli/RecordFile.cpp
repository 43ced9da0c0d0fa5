/*
 * Reads a single preset record from a file of exactly the record's size, and writes one back by
 * replacing the file. A failed read returns an Outcome that names the file and leaves the caller's
 * record untouched.
 */
#include "cli/RecordFile.h"

#include "files/AtomicFileWriter.h"
#include "files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace calyra {

Outcome RecordFile::read(const std::filesystem::path& file, PresetRecord& record)
{
    // Checked before opening, since fopen on a named pipe can wait for a writer.
    if (const Outcome regular = checkRegularFile(file); !regular.succeeded())
        return regular;
    std::FILE* stream = std::fopen(file.string().c_str(), "rb");
    if (stream == nullptr)
        return Outcome::failure(Status::badFile, file.string() + ": " + std::strerror(errno));
    // One byte more than a record, to tell a longer file from a record.
    std::uint8_t bytes[PresetRecord::size + 1];
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, stream);
    // A short count alone does not tell a read error from the end of the file, so the error flag
    // is asked, and before fclose ends the stream.
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed)
        return Outcome::failure(Status::badFile, file.string() + ": cannot be read");
    // A longer file fills the extra byte, so `got` is one above the record size; std::min brings
    // the number back to that size for "more than".
    if (got != PresetRecord::size)
        return Outcome::failure(Status::badFile,
            file.string() + ": " + (got > PresetRecord::size ? "more than " : "")
                + std::to_string(std::min(got, PresetRecord::size)) + " bytes, not a "
                + std::to_string(PresetRecord::size) + "-byte preset record");
    record = PresetRecord(bytes);
    return Outcome::success();
}

Outcome RecordFile::write(const std::filesystem::path& file, const PresetRecord& record)
{
    return AtomicFileWriter::replace(file, record.data(), PresetRecord::size);
}

} // namespace calyra
