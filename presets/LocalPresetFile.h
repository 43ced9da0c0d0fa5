#pragma once

#include "eq/PresetRecord.h"
#include "presets/PresetTitleText.h"
#include "result/Expected.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace calyra {

// A preset kept on this computer: its name in the local list, the record the
// editors show and the title a write sends.
struct LocalPreset {
    std::string name;
    PresetRecord record;
    TitleBytes title {};
};

// The file of one local preset. Its start is what the local preset list reads
// of any preset file: the name on the first line, then two bytes. What
// follows is this program's own:
//
//   name    1 to 38 bytes, no line break, then "\n"
//   marker  2 bytes, 0xCA 0x1A: a local preset of this program
//   format  1 byte, 1
//   record  116 bytes, the preset record as the pedal stores it
//   title   14 bytes, the title as the pedal stores it
//
// A file named *.json holds the preset in its readable JSON form instead
// (PresetJson), with the name under "name" (or, without one, the file's name
// without ".json") and the title under "title" (or, without one, the name's
// first 14 bytes): the form a musician shares and keeps in a folder.
//
// A file is read whole and strictly: anything else (another program's preset,
// a cut or padded file, a folder) is refused with the reason, never loaded in
// part. A file is written under a temporary name and then renamed, so a
// reader never sees half of one.
class LocalPresetFile {
public:
    static constexpr std::size_t maxNameBytes = 38;
    static constexpr std::array<std::uint8_t, 2> marker { 0xCA, 0x1A };
    static constexpr std::uint8_t format = 1;
    static constexpr std::size_t bodySize = marker.size() + 1 + PresetRecord::size + PresetTitleText::titleSize;
    static constexpr std::size_t maxFileSize = maxNameBytes + 1 + bodySize;

    static Expected<LocalPreset> read(const std::filesystem::path& file);
    // Refuses a name the list could not show (refused), or a file that
    // cannot be written (fileWriteFailed); an existing file is replaced whole.
    static Outcome write(const std::filesystem::path& file, const LocalPreset& preset);

    static std::vector<std::uint8_t> encode(const LocalPreset& preset);
    static Expected<LocalPreset> decode(const std::vector<std::uint8_t>& bytes);
    // Why `name` cannot be a local preset's name; success when it can.
    static Outcome checkName(const std::string& name);

private:
    static Expected<LocalPreset> readJson(const std::filesystem::path& file);
    // The name line, the marker and the format byte: what tells a local
    // preset of this program from any other file. Gives the name and where
    // the bytes after the name line start.
    static Outcome checkStart(const std::vector<std::uint8_t>& bytes, std::string& name, std::size_t& bodyOffset);
};

} // namespace calyra
