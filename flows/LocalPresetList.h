#pragma once

#include <string>
#include <vector>

namespace calyra {

// The presets the sibling product keeps on this computer: a list file naming
// one preset file per line, each preset file starting with the preset's name
// on its first line.
struct LocalPresetEntries {
    // The non-empty names, in the order of the list file.
    std::vector<std::string> names;
    // Preset files that opened, named or not.
    int fileCount = 0;
    // Why each file that is there but is no regular file was left alone
    // ("<path>: not a regular file"); a pipe would block the reader forever.
    std::vector<std::string> skipped;
};

class LocalPresetList {
public:
    // Longest list line and preset name read, without the line break.
    static constexpr int maxPathLength = 127;
    static constexpr int maxNameLength = 39;

    // Reads the list file. A missing list file gives no entries; a line naming
    // no file that opens (an empty line among them) is skipped, and so is any
    // file that is not a regular file, without opening it.
    static LocalPresetEntries load(const std::string& listFilePath);

private:
    // The preset's name, or nothing when the file does not open.
    static bool readPresetName(const std::string& presetPath, std::string& name, LocalPresetEntries& entries);
    // True for a regular file; a file that is there but is something else is noted as skipped.
    static bool isReadable(const std::string& path, LocalPresetEntries& entries);
};

} // namespace calyra
