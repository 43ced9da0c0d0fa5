#include "history/HistoryFile.h"

#include "bytes/LittleEndian.h"
#include "files/AtomicFileWriter.h"
#include "history/HistoryCodec.h"
#include "platform/FileAccess.h"
#include "platform/FileLock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>

namespace calyra {

namespace {

namespace fs = std::filesystem;

constexpr char fileMagic[] = "CLYHIST1";
// A history of this version keeps presets numbered below 64, each a 14-byte
// title and a 116-byte record: a pedal of another geometry gets a new version.
static_assert(HistoryCodec::mostPresets == 64 && PresetBefore::titleSize == 14 && PresetBefore::recordSize == 116,
    "history file version 1: the pedal's presets as they are");
constexpr std::size_t fileMagicSize = 8;
constexpr char frameMagic[] = "CLYE";
constexpr std::size_t frameMagicSize = 4;
// Magic, length and CRC around each entry.
constexpr std::size_t frameOverhead = frameMagicSize + 4 + 4;
constexpr std::size_t longestFrame = HistoryCodec::longestEntry + frameOverhead;
// No history file that this program wrote can be larger: each change is two
// frames, its start and its end.
constexpr std::size_t largestFile = fileMagicSize + 2 * HistoryFile::keptEntries * longestFrame;
// A change needs room for its two frames and the kept id.
constexpr std::uintmax_t roomForAChange = 2 * longestFrame + 4096;
// The longest id as text, 20 digits, and its line end.
constexpr std::size_t longestIdText = 21;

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

// Bytes that are not a good frame, and the ids of the good frames either
// side of them (0 where there is none).
struct Span {
    std::size_t begin = 0;
    std::uint64_t idBefore = 0;
    std::uint64_t idAfter = 0;
};

// What one file holds: its good frames in the order written, the damaged
// spans between them, and where the last good frame ends.
struct Scan {
    Outcome outcome;
    bool notAHistory = false;
    std::vector<std::uint8_t> bytes;
    std::vector<HistoryEntry> frames;
    std::vector<Span> damaged;
    // 0 while the file has no whole magic yet.
    std::size_t goodEnd = 0;
    // The bytes after goodEnd are a last frame cut short.
    bool tornTail = false;
};

Outcome notAHistory(const fs::path& file, const std::string& why)
{
    return Outcome::failure(Status::badFile, file.string() + ": " + why);
}

Outcome readWhole(const fs::path& file, std::vector<std::uint8_t>& bytes)
{
    std::error_code error;
    const auto linkStatus = fs::symlink_status(file, error);
    if (linkStatus.type() == fs::file_type::not_found)
        return Outcome::success();
    const auto status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found)
        return notAHistory(file, "a link that leads nowhere, not a history file");
    if (error || status.type() != fs::file_type::regular)
        return notAHistory(file, "not a history file");
    const auto size = fs::file_size(file, error);
    if (error || size > largestFile)
        return notAHistory(file, "larger than any history");
    std::FILE* in = platform::openFile(file, "rb");
    if (in == nullptr)
        return notAHistory(file, std::strerror(errno));
    bytes.resize(static_cast<std::size_t>(size));
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    bytes.resize(got);
    return Outcome::success();
}

// The frame at `at` when it checks out whole; `end` is then where it ends.
std::optional<HistoryEntry> frameAt(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t& end)
{
    if (bytes.size() - at < frameOverhead || std::memcmp(bytes.data() + at, frameMagic, frameMagicSize) != 0)
        return std::nullopt;
    const std::size_t length = LittleEndian::read32(bytes.data() + at + frameMagicSize);
    if (length > HistoryCodec::longestEntry || length > bytes.size() - at - frameOverhead)
        return std::nullopt;
    const std::uint8_t* entry = bytes.data() + at + frameMagicSize + 4;
    if (LittleEndian::read32(entry + length) != crc32(entry, length))
        return std::nullopt;
    end = at + length + frameOverhead;
    return HistoryCodec::decode(entry, length);
}

// A frame whose first bytes are all there and right but whose end is not:
// what a crash while appending leaves.
bool isCutShort(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    const std::size_t left = bytes.size() - at;
    if (std::memcmp(bytes.data() + at, frameMagic, std::min(left, frameMagicSize)) != 0)
        return false;
    if (left < frameMagicSize + 4)
        return true;
    const std::size_t length = LittleEndian::read32(bytes.data() + at + frameMagicSize);
    return length <= HistoryCodec::longestEntry && left < length + frameOverhead;
}

void readFrames(Scan& result)
{
    const std::vector<std::uint8_t>& bytes = result.bytes;
    std::size_t at = fileMagicSize;
    result.goodEnd = at;
    std::uint64_t lastId = 0;
    while (at < bytes.size()) {
        std::size_t end = 0;
        if (auto entry = frameAt(bytes, at, end)) {
            lastId = entry->id;
            if (!result.damaged.empty() && result.damaged.back().idAfter == 0)
                result.damaged.back().idAfter = lastId;
            result.frames.push_back(std::move(*entry));
            at = end;
            result.goodEnd = at;
            continue;
        }
        result.damaged.push_back({ at, lastId, 0 });
        // The next frame marker whose frame checks out: where reading goes on.
        std::size_t next = at + 1;
        for (; next + frameMagicSize <= bytes.size(); ++next) {
            std::size_t ignored = 0;
            if (bytes[next] == static_cast<std::uint8_t>(frameMagic[0]) && frameAt(bytes, next, ignored))
                break;
        }
        at = next + frameMagicSize <= bytes.size() ? next : bytes.size();
    }
    // A last frame cut short is no damage: its change had not begun.
    if (!result.damaged.empty() && result.damaged.back().begin == result.goodEnd && result.goodEnd < bytes.size()
        && isCutShort(bytes, result.goodEnd)) {
        result.damaged.pop_back();
        result.tornTail = true;
    }
}

Scan scan(const fs::path& file)
{
    Scan result;
    result.outcome = readWhole(file, result.bytes);
    const std::vector<std::uint8_t>& bytes = result.bytes;
    if (!result.outcome.succeeded() || bytes.empty())
        return result;
    // A file cut short while its first bytes were written holds no entry yet.
    const std::size_t headSize = std::min(bytes.size(), fileMagicSize);
    if (std::memcmp(bytes.data(), fileMagic, headSize) != 0) {
        result.outcome = notAHistory(file, "not a history file");
        result.notAHistory = true;
        return result;
    }
    if (bytes.size() >= fileMagicSize)
        readFrames(result);
    return result;
}

std::string damageLine(const fs::path& file, const Span& span)
{
    std::string which = "entries";
    if (span.idBefore != 0 && span.idAfter != 0)
        which += " between change " + std::to_string(span.idBefore) + " and change " + std::to_string(span.idAfter);
    else if (span.idBefore != 0)
        which += " after change " + std::to_string(span.idBefore);
    else if (span.idAfter != 0)
        which += " before change " + std::to_string(span.idAfter);
    return which + " could not be read: the history file is damaged at byte " + std::to_string(span.begin) + " ("
        + file.string() + ")";
}

Outcome writeFailure(const fs::path& file, const std::string& reason)
{
    return Outcome::failure(Status::fileWriteFailed, file.string() + ": " + reason);
}

std::uint64_t highestId(const std::vector<HistoryEntry>& frames, std::uint64_t atLeast)
{
    for (const HistoryEntry& frame : frames)
        atLeast = std::max(atLeast, frame.id);
    return atLeast;
}

std::size_t changeCount(const std::vector<HistoryEntry>& frames)
{
    std::set<std::uint64_t> ids;
    for (const HistoryEntry& frame : frames)
        ids.insert(frame.id);
    return ids.size();
}

// The id kept beside the history; 0 when the file is missing or not a number.
std::uint64_t keptId(const fs::path& file)
{
    std::FILE* in = platform::openFile(file, "rb");
    if (in == nullptr)
        return 0;
    std::array<char, longestIdText + 1> text {};
    const std::size_t got = std::fread(text.data(), 1, longestIdText, in);
    std::fclose(in);
    std::uint64_t id = 0;
    for (std::size_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        if (id > (UINT64_MAX - digit) / 10)
            return 0;
        id = id * 10 + digit;
    }
    return id;
}

Outcome keepId(const fs::path& file, std::uint64_t id)
{
    const std::string text = std::to_string(id) + "\n";
    return AtomicFileWriter::replace(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

Outcome appendBytes(const fs::path& file, const std::uint8_t* bytes, std::size_t size, const char* mode)
{
    std::FILE* out = platform::openFile(file, mode);
    if (out == nullptr)
        return writeFailure(file, std::strerror(errno));
    const bool written = std::fwrite(bytes, 1, size, out) == size;
    const int writeError = errno;
    const bool flushed = written && platform::flushToDisk(out);
    const bool closed = std::fclose(out) == 0;
    if (!written || !flushed || !closed)
        return writeFailure(file, std::strerror(written ? errno : writeError));
    return Outcome::success();
}

// A last frame cut short goes before anything follows it; its bytes are kept
// aside first.
Outcome cutTornTail(const Scan& newer, const fs::path& file, const fs::path& aside)
{
    if (!newer.tornTail)
        return Outcome::success();
    const std::size_t tail = newer.bytes.size() - newer.goodEnd;
    if (const Outcome kept = appendBytes(aside, newer.bytes.data() + newer.goodEnd, tail, "ab"); !kept.succeeded())
        return kept;
    std::error_code error;
    fs::resize_file(file, newer.goodEnd, error);
    return error ? writeFailure(file, error.message()) : Outcome::success();
}

std::vector<std::uint8_t> frameOf(const HistoryEntry& entry, bool withFileMagic)
{
    std::vector<std::uint8_t> frame;
    if (withFileMagic)
        frame.assign(fileMagic, fileMagic + fileMagicSize);
    const std::vector<std::uint8_t> body = HistoryCodec::encode(entry);
    frame.insert(frame.end(), frameMagic, frameMagic + frameMagicSize);
    LittleEndian::append(frame, static_cast<std::uint32_t>(body.size()), 4);
    frame.insert(frame.end(), body.begin(), body.end());
    LittleEndian::append(frame, crc32(body.data(), body.size()), 4);
    return frame;
}

// `folder` or the nearest one above it that is there: what stands in the
// way when it is no folder.
fs::path inTheWay(const fs::path& folder)
{
    std::error_code error;
    fs::path at = folder;
    while (!at.empty() && fs::symlink_status(at, error).type() == fs::file_type::not_found && at != at.parent_path())
        at = at.parent_path();
    return at;
}

Outcome cannotWrite(const fs::path& history, const fs::path& culprit, const std::string& reason)
{
    return Outcome::failure(Status::fileWriteFailed,
        "the history " + history.string() + " cannot be written (" + reason + "); move " + culprit.string() + " aside");
}

fs::path freeNameBeside(const fs::path& file, const std::string& suffix)
{
    std::error_code error;
    fs::path name = file;
    name += suffix;
    for (int number = 2; fs::symlink_status(name, error).type() != fs::file_type::not_found; ++number) {
        name = file;
        name += suffix + "." + std::to_string(number);
    }
    return name;
}

} // namespace

HistoryFile::HistoryFile(fs::path file, std::size_t keep)
    : current(std::move(file))
    , kept(keep)
{
}

fs::path HistoryFile::olderPath() const
{
    fs::path older = current;
    older += ".older";
    return older;
}

fs::path HistoryFile::lastIdPath() const
{
    fs::path lastId = current;
    lastId += ".last-id";
    return lastId;
}

fs::path HistoryFile::damagedPath() const
{
    fs::path damaged = current;
    damaged += ".damaged";
    return damaged;
}

Expected<HistoryFile::Reading> HistoryFile::read() const
{
    Scan older = scan(olderPath());
    Scan newer = scan(current);
    if (!newer.outcome.succeeded())
        return newer.outcome;
    Reading reading;
    // An older file that is not a history hides nothing newer. The later
    // frame of an id stands: the end of a change after its start.
    std::map<std::uint64_t, HistoryEntry> changes;
    for (Scan* file : { &older, &newer }) {
        if (!file->outcome.succeeded())
            continue;
        for (HistoryEntry& frame : file->frames)
            changes[frame.id] = std::move(frame);
        for (const Span& span : file->damaged)
            reading.damage.push_back(damageLine(file == &older ? olderPath() : current, span));
    }
    for (auto change = changes.rbegin(); change != changes.rend() && reading.entries.size() < kept; ++change)
        reading.entries.push_back(std::move(change->second));
    return reading;
}

HistoryFile::Readiness HistoryFile::prepare() const
{
    std::error_code error;
    if (!current.parent_path().empty()) {
        fs::create_directories(current.parent_path(), error);
        if (error)
            return { cannotWrite(current, inTheWay(current.parent_path()), error.message()), {} };
    }
    const Scan found = scan(current);
    if (found.notAHistory) {
        const fs::path aside = freeNameBeside(current, ".not-a-history");
        fs::rename(current, aside, error);
        if (error)
            return { cannotWrite(
                         current, current, "not a history file, and it could not be moved aside: " + error.message()),
                {} };
        return { openForAppending(), aside };
    }
    if (!found.outcome.succeeded()) {
        const std::string& context = found.outcome.context();
        return { cannotWrite(current, current, context.substr(context.rfind(": ") + 2)), {} };
    }
    return { openForAppending(), {} };
}

Outcome HistoryFile::openForAppending() const
{
    // Opening the file to add to it tells whether it can be written; a file
    // that this check made is taken away again when the change is refused.
    std::error_code error;
    const bool existed = fs::symlink_status(current, error).type() != fs::file_type::not_found;
    std::FILE* out = platform::openFile(current, "ab");
    if (out == nullptr)
        return cannotWrite(current, current, std::strerror(errno));
    std::fclose(out);
    const fs::space_info room = fs::space(current.parent_path().empty() ? "." : current.parent_path(), error);
    if (!error && room.available < roomForAChange) {
        if (!existed)
            fs::remove(current, error);
        return Outcome::failure(Status::fileWriteFailed,
            "the history " + current.string() + " cannot be written (no room left on the disk for its "
                + "next entry); make room on the disk");
    }
    return Outcome::success();
}

Outcome HistoryFile::append(HistoryEntry& entry)
{
    return appendFrame(entry, true);
}

Outcome HistoryFile::amend(const HistoryEntry& entry)
{
    HistoryEntry frame = entry;
    return appendFrame(frame, false);
}

Outcome HistoryFile::appendFrame(HistoryEntry& entry, bool newId)
{
    std::error_code error;
    if (!current.parent_path().empty()) {
        fs::create_directories(current.parent_path(), error);
        if (error)
            return writeFailure(current.parent_path(), error.message());
    }
    // Held until the frame is on the disk: another program's append waits.
    const platform::FileLock lock = platform::FileLock::acquire(current, error, platform::FileLock::Wait::untilFree);
    if (error)
        return writeFailure(platform::FileLock::lockFileOf(current), error.message());

    Scan newer = scan(current);
    if (!newer.outcome.succeeded())
        return Outcome::failure(Status::fileWriteFailed, newer.outcome.context());
    if (const Outcome cut = cutTornTail(newer, current, damagedPath()); !cut.succeeded())
        return cut;
    if (newId) {
        const Scan older = scan(olderPath());
        entry.id = std::max(highestId(newer.frames, highestId(older.frames, 0)), keptId(lastIdPath())) + 1;
        if (const Outcome keptNow = keepId(lastIdPath(), entry.id); !keptNow.succeeded())
            return keptNow;
        if (changeCount(newer.frames) >= kept) {
            fs::remove(olderPath(), error);
            fs::rename(current, olderPath(), error);
            if (error)
                return writeFailure(current, error.message());
            newer.goodEnd = 0;
        }
    }
    const std::vector<std::uint8_t> frame = frameOf(entry, newer.goodEnd == 0);
    return appendBytes(current, frame.data(), frame.size(), newer.goodEnd == 0 ? "wb" : "ab");
}

} // namespace calyra
