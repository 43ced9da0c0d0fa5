#include "presets/LocalPresetLibrary.h"

#include "files/AtomicFileWriter.h"
#include "files/RegularFile.h"
#include "platform/FileAccess.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

namespace calyra {

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

FileHandle openFile(const std::filesystem::path& path, const char* mode)
{
    return FileHandle(platform::openFile(path, mode), &std::fclose);
}

void removeLineBreak(std::string& line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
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

LocalPresetLibrary::LocalPresetLibrary(std::filesystem::path listFile, std::filesystem::path presetFolder)
    : listFile(std::move(listFile))
    , presetFolder(std::move(presetFolder))
{
}

LocalPresetFile::ReadResult LocalPresetLibrary::load(const std::filesystem::path& presetFile)
{
    return LocalPresetFile::read(presetFile);
}

LocalPresetScan LocalPresetLibrary::scan() const
{
    LocalPresetScan scan;
    std::vector<std::string> lines;
    if (const Outcome read = readLines(lines); !read.succeeded()) {
        // No list yet is the usual start; a list that is there and cannot be
        // read is told.
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(listFile, error)))
            scan.skipped.push_back("Local preset list not read: " + read.context() + ".");
        return scan;
    }
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        const LocalPresetFile::ReadResult preset = LocalPresetFile::read(line);
        if (preset.outcome.succeeded())
            scan.entries.push_back({ line, preset.preset.name });
        else
            scan.skipped.push_back("Local preset skipped: " + preset.outcome.context() + ".");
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
    if (const Outcome regular = checkRegularFile(listFile); !regular.succeeded())
        return regular;
    FileHandle list = openFile(listFile, "r");
    if (!list)
        return Outcome::failure(Status::badFile, listFile.string() + ": cannot be opened");
    // The reader's own rule: a line is read in pieces of at most 127 bytes.
    std::string piece(maxPathBytes + 1, '\0');
    while (std::fgets(piece.data(), static_cast<int>(piece.size()), list.get()) != nullptr) {
        std::string line(piece.c_str());
        removeLineBreak(line);
        lines.push_back(line);
    }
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
