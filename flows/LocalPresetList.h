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
};

class LocalPresetList {
public:
    // Longest list line and preset name read, without the line break.
    static constexpr int maxPathLength = 127;
    static constexpr int maxNameLength = 39;

    // Reads the list file. A missing list file gives no entries; a line naming
    // no file that opens (an empty line among them) is skipped.
    static LocalPresetEntries load(const std::string& listFilePath);

private:
    // The preset's name, or nothing when the file does not open.
    static bool readPresetName(const std::string& presetPath, std::string& name);
};

} // namespace calyra
