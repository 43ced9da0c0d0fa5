#pragma once

#include "presets/LocalPresetFile.h"
#include "result/Outcome.h"

#include <filesystem>
#include <string>
#include <vector>

namespace calyra {

// One local preset the list names and that reads as one.
struct LocalPresetEntry {
    std::filesystem::path path;
    std::string name;
};

struct LocalPresetScan {
    std::vector<LocalPresetEntry> entries;
    // One status-log message for each listed file that is not a local preset
    // of this program, in list order.
    std::vector<std::string> skipped;
};

// The local presets: the list file (one preset file's path a line) and the
// folder where "+" stores new preset files. The list file keeps the form its
// reader expects: lines of at most 127 bytes, each ended by a line break. It
// is rewritten whole under a temporary name and renamed, so it is never seen
// half written.
class LocalPresetLibrary {
public:
    static constexpr std::size_t maxPathBytes = 127;
    static constexpr const char* fileExtension = ".vlmpreset";

    LocalPresetLibrary(std::filesystem::path listFile, std::filesystem::path presetFolder);

    // Every listed file that reads as a local preset, in list order; the others
    // are skipped, each with a message naming it and why.
    LocalPresetScan scan() const;
    // Stores `preset` as a new file in the preset folder (named after the
    // preset, never replacing a file) and appends its path to the list.
    Outcome add(const LocalPreset& preset, std::filesystem::path& storedAt) const;
    // Gives the local preset in `presetFile` the name `newName`; its record
    // and title stay. A name the list cannot show, or a file that is not a
    // local preset, is refused and the file left as it was.
    Outcome rename(const std::filesystem::path& presetFile, const std::string& newName) const;
    // Takes the first line naming `presetFile` out of the list; the preset
    // file itself stays where it is.
    Outcome remove(const std::filesystem::path& presetFile) const;
    static LocalPresetFile::ReadResult load(const std::filesystem::path& presetFile);

private:
    Outcome readLines(std::vector<std::string>& lines) const;
    Outcome writeLines(const std::vector<std::string>& lines) const;
    std::filesystem::path freePresetPath(const std::string& name) const;

    std::filesystem::path listFile;
    std::filesystem::path presetFolder;
};

} // namespace calyra
