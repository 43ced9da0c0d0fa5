#include "presets/LocalPresetLibrary.h"

#include "files/AtomicFileWriter.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

namespace calyra {

namespace {

// Text as the status log can show it: control bytes as '?'.
std::string printable(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

// The start of a line too long for the list, cut (never inside a character)
// with "..." after it.
std::string startOfLongLine(const std::string& line)
{
    constexpr std::size_t shownBytes = 60;
    std::size_t cut = shownBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return printable(line.substr(0, cut)) + "...";
}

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

LocalPresetFile::ReadResult LocalPresetLibrary::load(const std::filesystem::path& presetFile)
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
        if (std::filesystem::exists(std::filesystem::symlink_status(listFile, error)))
            scan.unreadList = read.context();
        return scan;
    }
    scan.cut = list.cut;
    std::size_t entries = 0;
    for (const std::string& line : list.lines) {
        if (line.empty())
            continue;
        if (entries == maxEntries) {
            scan.cut = true;
            break;
        }
        ++entries;
        if (line.size() > maxPathBytes) {
            scan.skipped.push_back(startOfLongLine(line) + ": longer than the " + std::to_string(maxPathBytes)
                + " bytes a list line holds");
            continue;
        }
        const LocalPresetFile::ReadResult preset = LocalPresetFile::read(line);
        if (preset.outcome.succeeded())
            scan.entries.push_back({ line, preset.preset.name });
        else
            scan.skipped.push_back(printable(preset.outcome.context()));
    }
    return scan;
}

Outcome LocalPresetLibrary::add(const LocalPreset& preset, std::filesystem::path& storedAt) const
{
    if (const Outcome name = LocalPresetFile::checkName(preset.name); !name.succeeded())
        return name;
    std::vector<std::string> lines;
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
    if (path.string().size() > maxPathBytes)
        return Outcome::failure(Status::refused,
            path.string() + ": longer than the " + std::to_string(maxPathBytes) + " bytes a list line holds");
    if (const Outcome written = LocalPresetFile::write(path, preset); !written.succeeded())
        return written;

    lines.push_back(path.string());
    if (const Outcome listed = writeLines(lines); !listed.succeeded()) {
        std::filesystem::remove(path, error);
        return listed;
    }
    storedAt = path;
    return Outcome::success();
}

Outcome LocalPresetLibrary::rename(const std::filesystem::path& presetFile, const std::string& newName) const
{
    if (const Outcome name = LocalPresetFile::checkName(newName); !name.succeeded())
        return name;
    LocalPresetFile::ReadResult read = LocalPresetFile::read(presetFile);
    if (!read.outcome.succeeded())
        return read.outcome;
    read.preset.name = newName;
    return LocalPresetFile::write(presetFile, read.preset);
}

Outcome LocalPresetLibrary::remove(const std::filesystem::path& presetFile) const
{
    std::vector<std::string> lines;
    if (const Outcome read = readLines(lines); !read.succeeded())
        return read;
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
    return AtomicFileWriter::replace(listFile, reinterpret_cast<const std::uint8_t*>(text.data()), text.size())
        .outcome();
}

std::filesystem::path LocalPresetLibrary::freePresetPath(const std::string& name) const
{
    const std::string stem = fileStem(name);
    for (int number = 1; number <= maxNameAttempts; ++number) {
        const std::string suffix = number == 1 ? "" : "_" + std::to_string(number);
        const std::filesystem::path candidate = presetFolder / (stem + suffix + fileExtension);
        std::error_code error;
        if (!std::filesystem::exists(candidate, error) && !error)
            return candidate;
    }
    return {};
}

} // namespace calyra
