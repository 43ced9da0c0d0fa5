#pragma once

#include "presets/LocalPresetFile.h"
#include "presets/LocalPresetListReader.h"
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
    // Why each listed line is not a local preset of this program, in list
    // order: the file it names and the reason.
    std::vector<std::string> skipped;
    // The list goes on past the entries read.
    bool cut = false;
    // Why a list that is there could not be read at all; empty when it was.
    std::string unreadList;

    // What the status log is told: the skipped lines in one line, and once
    // that the list was read only in part. Nothing when all went well.
    std::vector<std::string> logLines() const;
};

// The local presets: the list file (one preset file's path a line) and the
// folder where "+" stores new preset files. The list file keeps the form its
// reader expects: at most 1000 entries of at most 127 bytes, each ended by a
// line break; a longer line another program wrote stays as it is, whole. It
// is rewritten whole under a temporary name and renamed, so it is never seen
// half written.
class LocalPresetLibrary {
public:
    static constexpr std::size_t maxPathBytes = LocalPresetListReader::maxLineBytes;
    static constexpr std::size_t maxEntries = LocalPresetListReader::maxEntries;
    static constexpr const char* fileExtension = ".vlmpreset";

    LocalPresetLibrary(std::filesystem::path listFile, std::filesystem::path presetFolder);

    // Every listed file that reads as a local preset, in list order, among
    // the first 1000 entries; the others are skipped, each with the file it
    // names and why. A line longer than a list line holds is skipped whole.
    LocalPresetScan scan() const;
    // Stores `preset` as a new file in the preset folder (named after the
    // preset, never replacing a file) and appends its path to the list. A
    // list that holds 1000 entries already takes no more: the new one would
    // never show.
    Outcome add(const LocalPreset& preset, std::filesystem::path& storedAt) const;
    // Gives the local preset in `presetFile` the name `newName`; its record
    // and title stay. A name the list cannot show, or a file that is not a
    // local preset, is refused and the file left as it was.
    Outcome rename(const std::filesystem::path& presetFile, const std::string& newName) const;
    // Takes the first line naming `presetFile` out of the list; the preset
    // file itself stays where it is.
    Outcome remove(const std::filesystem::path& presetFile) const;
    static Expected<LocalPreset> load(const std::filesystem::path& presetFile);

private:
    Outcome readLines(std::vector<std::string>& lines) const;
    Outcome writeLines(const std::vector<std::string>& lines) const;
    std::filesystem::path freePresetPath(const std::string& name) const;

    std::filesystem::path listFile;
    std::filesystem::path presetFolder;
};

} // namespace calyra
