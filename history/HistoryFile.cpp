#include "history/HistoryFile.h"

#include "history/HistoryCodec.h"
#include "platform/FileAccess.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace calyra {

namespace {

constexpr char fileMagic[] = "CLYHIST1";
constexpr std::size_t fileMagicSize = 8;
constexpr char frameMagic[] = "CLYE";
constexpr std::size_t frameMagicSize = 4;
// Magic, length and CRC around each entry.
constexpr std::size_t frameOverhead = frameMagicSize + 4 + 4;
// No history file that this program wrote can be larger.
constexpr std::size_t largestFile
    = fileMagicSize + HistoryFile::keptEntries * (HistoryCodec::longestEntry + frameOverhead);

std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t little32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
        | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void putLittle32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// What one file holds: its good entries in the order written, and where the
// last good frame ends.
struct Scan {
    Outcome outcome;
    std::vector<HistoryEntry> entries;
    std::size_t goodEnd = 0;
    std::size_t size = 0;
};

Outcome readWhole(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes)
{
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return Outcome::success();
    if (error || status.type() != std::filesystem::file_type::regular)
        return Outcome::failure(Status::badFile, file.string() + ": not a history file");
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > largestFile)
        return Outcome::failure(Status::badFile, file.string() + ": larger than any history");
    std::FILE* in = platform::openFile(file, "rb");
    if (in == nullptr)
        return Outcome::failure(Status::badFile, file.string() + ": " + std::strerror(errno));
    bytes.resize(static_cast<std::size_t>(size));
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    bytes.resize(got);
    return Outcome::success();
}

Scan scan(const std::filesystem::path& file)
{
    Scan result;
    std::vector<std::uint8_t> bytes;
    result.outcome = readWhole(file, bytes);
    result.size = bytes.size();
    if (!result.outcome.succeeded() || bytes.empty())
        return result;
    // A file cut short while its first bytes were written holds no entry yet.
    const std::size_t headSize = std::min(bytes.size(), fileMagicSize);
    if (std::memcmp(bytes.data(), fileMagic, headSize) != 0) {
        result.outcome = Outcome::failure(Status::badFile, file.string() + ": not a history file");
        return result;
    }
    if (bytes.size() < fileMagicSize)
        return result;
    std::size_t at = fileMagicSize;
    result.goodEnd = at;
    while (bytes.size() - at >= frameOverhead && std::memcmp(bytes.data() + at, frameMagic, frameMagicSize) == 0) {
        const std::size_t length = little32(bytes.data() + at + frameMagicSize);
        if (length > HistoryCodec::longestEntry || length > bytes.size() - at - frameOverhead)
            break;
        const std::uint8_t* entry = bytes.data() + at + frameMagicSize + 4;
        if (little32(entry + length) != crc32(entry, length))
            break;
        auto decoded = HistoryCodec::decode(entry, length);
        if (!decoded)
            break;
        result.entries.push_back(std::move(*decoded));
        at += length + frameOverhead;
        result.goodEnd = at;
    }
    return result;
}

Outcome writeFailure(const std::filesystem::path& file, const std::string& reason)
{
    return Outcome::failure(Status::fileWriteFailed, file.string() + ": " + reason);
}

std::uint64_t newestId(const std::vector<HistoryEntry>& entries, std::uint64_t atLeast)
{
    for (const HistoryEntry& entry : entries)
        atLeast = std::max(atLeast, entry.id);
    return atLeast;
}

} // namespace

HistoryFile::HistoryFile(std::filesystem::path file, std::size_t keep)
    : current(std::move(file))
    , kept(keep)
{
}

std::filesystem::path HistoryFile::olderPath() const
{
    std::filesystem::path older = current;
    older += ".older";
    return older;
}

HistoryFile::Reading HistoryFile::read() const
{
    Scan older = scan(olderPath());
    Scan newer = scan(current);
    if (!newer.outcome.succeeded())
        return { newer.outcome, {} };
    // An older file that is not a history hides nothing newer.
    Reading reading;
    if (older.outcome.succeeded())
        reading.entries = std::move(older.entries);
    reading.entries.insert(reading.entries.end(), newer.entries.begin(), newer.entries.end());
    std::stable_sort(reading.entries.begin(), reading.entries.end(),
        [](const HistoryEntry& a, const HistoryEntry& b) { return a.id > b.id; });
    if (reading.entries.size() > kept)
        reading.entries.resize(kept);
    return reading;
}

Outcome HistoryFile::append(HistoryEntry& entry)
{
    Scan newer = scan(current);
    if (!newer.outcome.succeeded())
        return Outcome::failure(Status::fileWriteFailed, newer.outcome.context());
    std::error_code error;
    // A torn last frame goes before anything follows it.
    if (newer.goodEnd < newer.size) {
        std::filesystem::resize_file(current, newer.goodEnd, error);
        if (error)
            return writeFailure(current, error.message());
    }
    if (newer.size == 0 && !current.parent_path().empty()) {
        std::filesystem::create_directories(current.parent_path(), error);
        if (error)
            return writeFailure(current.parent_path(), error.message());
    }
    const Scan older = scan(olderPath());
    entry.id = newestId(newer.entries, newestId(older.entries, 0)) + 1;
    if (newer.entries.size() >= kept) {
        std::filesystem::remove(olderPath(), error);
        std::filesystem::rename(current, olderPath(), error);
        if (error)
            return writeFailure(current, error.message());
        newer.goodEnd = 0;
    }

    std::vector<std::uint8_t> frame;
    if (newer.goodEnd == 0)
        frame.assign(fileMagic, fileMagic + fileMagicSize);
    const std::vector<std::uint8_t> body = HistoryCodec::encode(entry);
    frame.insert(frame.end(), frameMagic, frameMagic + frameMagicSize);
    putLittle32(frame, static_cast<std::uint32_t>(body.size()));
    frame.insert(frame.end(), body.begin(), body.end());
    putLittle32(frame, crc32(body.data(), body.size()));

    std::FILE* out = platform::openFile(current, newer.goodEnd == 0 ? "wb" : "ab");
    if (out == nullptr)
        return writeFailure(current, std::strerror(errno));
    const bool written = std::fwrite(frame.data(), 1, frame.size(), out) == frame.size();
    const int writeError = errno;
    const bool flushed = written && platform::flushToDisk(out);
    const bool closed = std::fclose(out) == 0;
    if (!written || !flushed || !closed)
        return writeFailure(current, std::strerror(written ? errno : writeError));
    return Outcome::success();
}

} // namespace calyra
