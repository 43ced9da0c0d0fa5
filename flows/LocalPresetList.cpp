/*
 * Collects preset names by walking a list file line by line and opening each file it names just
 * long enough to read its first line. Both the list and the preset files pass isReadable() before
 * they are opened, and it notes in the result what it turned away. A bad entry costs only itself:
 * the walk goes on with the next line.
 */
#include "flows/LocalPresetList.h"

#include "files/RegularFile.h"
#include "platform/FileAccess.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <memory>

namespace calyra {

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

FileHandle openFile(const std::string& path, const char* mode)
{
    return FileHandle(platform::openFile(path, mode), &std::fclose);
}

// Drops the line break (and the carriage return of a list written on Windows).
void removeLineBreak(std::string& line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
}

// One line of at most `maxLength` characters, as fgets gives it.
bool readLine(std::FILE* file, int maxLength, std::string& line)
{
    // fgets counts the closing zero in its limit: for a maxLength of 127 the buffer has 128 bytes
    // and at most 127 characters are read.
    std::string text(static_cast<std::size_t>(maxLength) + 1, '\0');
    if (std::fgets(text.data(), maxLength + 1, file) == nullptr)
        return false;
    text.resize(std::char_traits<char>::length(text.c_str()));
    removeLineBreak(text);
    line = text;
    return true;
}

} // namespace

LocalPresetEntries LocalPresetList::load(const std::string& listFilePath)
{
    LocalPresetEntries entries;
    if (!isReadable(listFilePath, entries))
        return entries;
    FileHandle list = openFile(listFilePath, "r");
    if (!list)
        return entries;

    std::string presetPath;
    while (readLine(list.get(), maxPathLength, presetPath)) {
        std::string name;
        if (!readPresetName(presetPath, name, entries))
            continue;
        // Counted before the name is looked at: three files that open, one with an empty first
        // line, give a fileCount of 3 and two names.
        ++entries.fileCount;
        if (!name.empty())
            entries.names.push_back(name);
    }
    return entries;
}

bool LocalPresetList::isReadable(const std::string& path, LocalPresetEntries& entries)
{
    const Outcome regular = checkRegularFile(path);
    if (regular.succeeded())
        return true;
    std::error_code ignored;
    // symlink_status does not follow a final link, so a link is looked at as itself. A path with
    // nothing there adds no entry, and the error code keeps the query from throwing.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ignored)))
        entries.skipped.push_back(regular.context());
    return false;
}

bool LocalPresetList::readPresetName(const std::string& presetPath, std::string& name, LocalPresetEntries& entries)
{
    if (presetPath.empty() || !isReadable(presetPath, entries))
        return false;
    FileHandle preset = openFile(presetPath, "rb");
    if (!preset)
        return false;
    // The name line is all the list needs from the preset file.
    if (!readLine(preset.get(), maxNameLength, name))
        name.clear();
    return true;
}

} // namespace calyra
