/*
 * Keeps a list file of preset paths, one a line, and the folder new presets go into. The scan
 * turns each non-empty line into an entry or a worded reason for skipping it, and logLines
 * squeezes that result into a few lines. Adding and removing read the list whole, change the lines
 * in memory and write them all back, so blank and overlong lines survive. Between calls only the
 * two paths are held; the files are read afresh.
 */
#include "presets/LocalPresetLibrary.h"

#include "files/AtomicFileWriter.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

namespace calyra {

namespace {

// The length of the whole, printable UTF-8 character at `at`; 0 for a
// control byte, a C1 control or a byte that starts no whole character.
std::size_t printableCharacterLength(const std::string& text, std::size_t at)
{
    // Reads 0 past the end of the text, which no continuation range holds, so a character cut
    // short fails without a length check of its own.
    const auto byte = [&](std::size_t offset) {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead >= 0x20 && lead < 0x7F)
        return 1;
    const auto continues = [&](std::size_t offset, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(offset) >= low && byte(offset) <= high;
    };
    // After C2 the second byte starts at A0: C2 85, the control U+0085, gives 0, while C2 A9 gives
    // 2.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1, lead == 0xC2 ? 0xA0 : 0x80) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 followed by less than A0 would spell a shorter character the long way, and ED
        // followed by more than 9F would be a UTF-16 surrogate; UTF-8 allows neither.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return continues(1, low, high) && continues(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(1, low, high) && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

// Text as the status log can show it on one line: whole printable UTF-8 as
// it is, any other byte (a line break, an escape, a broken character) as
// \xNN, and no more than `shownBytes` of it, cut between two characters
// with "..." after it.
std::string shownInLog(const std::string& text, std::size_t shownBytes)
{
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        // Tested before a piece is added, so the text may pass the limit by up to three bytes: at
        // 59 of 60 an escape of four still goes in, giving 63. A text that ends there gets no
        // dots.
        if (shown.size() >= shownBytes)
            return shown + "...";
        if (const std::size_t length = printableCharacterLength(text, at); length > 0) {
            shown += text.substr(at, length);
            at += length;
            continue;
        }
        static constexpr char hexDigits[] = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(text[at++]);
        shown += std::string("\\x") + hexDigits[byte >> 4] + hexDigits[byte & 0x0F];
    }
    return shown;
}

// Why a listed file was skipped, its name as the log can show it: the
// reason that follows the name is kept whole.
std::string skippedWords(const std::string& line, const std::string& reason)
{
    // A whole list line, in room for a line of the log.
    constexpr std::size_t shownNameBytes = LocalPresetLibrary::maxPathBytes + 3;
    // Only the name is cut; the words after it pass with npos as the limit, which no length
    // reaches. A reason that does not begin with the line is cut as a whole instead.
    if (reason.compare(0, line.size(), line) == 0)
        return shownInLog(line, shownNameBytes) + shownInLog(reason.substr(line.size()), std::string::npos);
    return shownInLog(reason, shownNameBytes);
}

// Blank lines are no entries, the same count the scan makes, so add and scan agree on when the
// list is full.
std::size_t entryCount(const std::vector<std::string>& lines)
{
    std::size_t entries = 0;
    for (const std::string& line : lines)
        entries += line.empty() ? 0u : 1u;
    return entries;
}

// A file name made of the preset's name: letters, digits, spaces, '-' and
// '_' kept, anything else made '_'.
std::string fileStem(const std::string& name)
{
    std::string stem;
    for (const char c : name) {
        // isalnum needs an unsigned value, and the test below 0x80 keeps a locale from letting
        // other bytes through. Each byte of a longer character becomes its own '_': "é" in UTF-8
        // gives "__".
        const auto byte = static_cast<unsigned char>(c);
        stem += (std::isalnum(byte) || c == ' ' || c == '-' || c == '_') && byte < 0x80 ? c : '_';
    }
    return stem;
}

constexpr int maxNameAttempts = 1000;

} // namespace

std::vector<std::string> LocalPresetScan::logLines() const
{
    // However hostile the list, the log gets two lines: each line written
    // rewrites what the window shows.
    constexpr std::size_t namedSkips = 3;
    std::vector<std::string> told;
    if (!unreadList.empty())
        told.push_back("Local preset list not read: " + unreadList + ".");
    if (skipped.size() == 1)
        told.push_back("Local preset skipped: " + skipped.front() + ".");
    if (skipped.size() > 1) {
        std::string line = "Local presets skipped (" + std::to_string(skipped.size()) + "): ";
        for (std::size_t index = 0; index < skipped.size() && index < namedSkips; ++index)
            line += (index == 0 ? "" : "; ") + skipped[index];
        if (skipped.size() > namedSkips)
            line += "; and " + std::to_string(skipped.size() - namedSkips) + " more";
        told.push_back(line + ".");
    }
    if (cut)
        told.push_back("Local preset list: only its first " + std::to_string(LocalPresetLibrary::maxEntries)
            + " entries are read.");
    return told;
}

LocalPresetLibrary::LocalPresetLibrary(std::filesystem::path listFilePath, std::filesystem::path presetFolderPath)
    : listFile(std::move(listFilePath))
    , presetFolder(std::move(presetFolderPath))
{
}

Expected<LocalPreset> LocalPresetLibrary::load(const std::filesystem::path& presetFile)
{
    return LocalPresetFile::read(presetFile);
}

LocalPresetScan LocalPresetLibrary::scan() const
{
    LocalPresetScan scan;
    LocalPresetListReader::Lines list;
    if (const Outcome read = LocalPresetListReader::read(listFile, list); !read.succeeded()) {
        // No list yet is the usual start; a list that is there and cannot be
        // read is told.
        std::error_code error;
        // symlink_status looks at the link itself, so a link whose target is gone counts as a list
        // that is there and is told.
        if (std::filesystem::exists(std::filesystem::symlink_status(listFile, error)))
            scan.unreadList = read.context();
        return scan;
    }
    scan.cut = list.cut;
    std::size_t entries = 0;
    for (const std::string& line : list.lines) {
        if (line.empty())
            continue;
        // Blank lines were passed over above, so only a further real entry marks the list as cut:
        // 1000 entries with blank lines after them do not.
        if (entries == maxEntries) {
            scan.cut = true;
            break;
        }
        // Counted before the checks, so a line that is skipped uses up one of the 1000 places too.
        ++entries;
        if (line.size() > maxPathBytes) {
            // The start of it is enough to find it.
            constexpr std::size_t shownBytes = 60;
            scan.skipped.push_back(shownInLog(line, shownBytes) + ": longer than the " + std::to_string(maxPathBytes)
                + " bytes a list line holds");
            continue;
        }
        const Expected<LocalPreset> preset = LocalPresetFile::read(line);
        if (preset.outcome().succeeded())
            scan.entries.push_back({ line, preset->name });
        else
            scan.skipped.push_back(skippedWords(line, preset.outcome().context()));
    }
    return scan;
}

Outcome LocalPresetLibrary::add(const LocalPreset& preset, std::filesystem::path& storedAt) const
{
    if (const Outcome name = LocalPresetFile::checkName(preset.name); !name.succeeded())
        return name;
    std::vector<std::string> lines;
    // A missing list leaves `lines` empty and the preset starts a new one. A list that exists but
    // cannot be read in full stops here, before anything is written over it.
    if (const Outcome read = readLines(lines); !read.succeeded() && std::filesystem::exists(listFile))
        return read;
    if (entryCount(lines) >= maxEntries)
        return Outcome::failure(Status::refused,
            listFile.string() + ": holds the " + std::to_string(maxEntries) + " entries the list shows already");

    std::error_code error;
    std::filesystem::create_directories(presetFolder, error);
    const std::filesystem::path path = freePresetPath(preset.name);
    if (path.empty())
        return Outcome::failure(Status::fileWriteFailed, presetFolder.string() + ": no free name for the preset");
    // Asked before the file is written: scan would skip so long a line, and the stored preset
    // would never show.
    if (path.string().size() > maxPathBytes)
        return Outcome::failure(Status::refused,
            path.string() + ": longer than the " + std::to_string(maxPathBytes) + " bytes a list line holds");
    if (const Outcome written = LocalPresetFile::write(path, preset); !written.succeeded())
        return written;

    lines.push_back(path.string());
    // The preset file is already there when the list names it. If the list cannot be written, the
    // new file is taken away again and the caller gets the list's error.
    if (const Outcome listed = writeLines(lines); !listed.succeeded()) {
        std::filesystem::remove(path, error);
        return listed;
    }
    storedAt = path;
    return Outcome::success();
}

// Only the name inside the file changes. The file keeps its path, so the line in the list stays
// right and the list is not touched.
Outcome LocalPresetLibrary::rename(const std::filesystem::path& presetFile, const std::string& newName) const
{
    if (const Outcome name = LocalPresetFile::checkName(newName); !name.succeeded())
        return name;
    Expected<LocalPreset> read = LocalPresetFile::read(presetFile);
    if (!read.outcome().succeeded())
        return read.outcome();
    read->name = newName;
    return LocalPresetFile::write(presetFile, read.value());
}

Outcome LocalPresetLibrary::remove(const std::filesystem::path& presetFile) const
{
    std::vector<std::string> lines;
    if (const Outcome read = readLines(lines); !read.succeeded())
        return read;
    // Compared as text, so the path must be spelled as in the list; a second line with the same
    // path stays.
    const auto found = std::find(lines.begin(), lines.end(), presetFile.string());
    if (found == lines.end())
        return Outcome::failure(Status::refused, presetFile.string() + ": not in the local preset list");
    lines.erase(found);
    return writeLines(lines);
}

Outcome LocalPresetLibrary::readLines(std::vector<std::string>& lines) const
{
    LocalPresetListReader::Lines list;
    if (const Outcome read = LocalPresetListReader::read(listFile, list); !read.succeeded())
        return read;
    // Rewriting a list read only in part would lose its end.
    if (list.cut)
        return Outcome::failure(Status::refused,
            listFile.string() + ": longer than the " + std::to_string(maxEntries) + " entries this program reads");
    // Filled only on success; add relies on an untouched, empty `lines` when there is no list.
    lines = std::move(list.lines);
    return Outcome::success();
}

Outcome LocalPresetLibrary::writeLines(const std::vector<std::string>& lines) const
{
    std::error_code error;
    std::filesystem::create_directories(listFile.parent_path(), error);
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return AtomicFileWriter::replace(listFile, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::filesystem::path LocalPresetLibrary::freePresetPath(const std::string& name) const
{
    const std::string stem = fileStem(name);
    for (int number = 1; number <= maxNameAttempts; ++number) {
        const std::string suffix = number == 1 ? "" : "_" + std::to_string(number);
        const std::filesystem::path candidate = presetFolder / (stem + suffix + fileExtension);
        std::error_code error;
        // exists also gives false when it fails, so the error is asked too and such a path is not
        // taken for free. For the name "Clean" the tries are Clean.vlmpreset, Clean_2.vlmpreset
        // and so on up to _1000, then an empty path.
        if (!std::filesystem::exists(candidate, error) && !error)
            return candidate;
    }
    return {};
}

} // namespace calyra
