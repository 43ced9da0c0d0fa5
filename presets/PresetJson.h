#pragma once

#include "eq/PresetRecord.h"
#include "presets/PresetTitleText.h"
#include "result/Expected.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calyra {

// A preset as readable text: a JSON object that a musician can keep in a
// folder and share, and a script can read, change and keep under version
// control. Its keys:
//
//   name           only for a local preset: its name in the local preset list
//   title          the title as text, without its padding spaces
//   eq_mode        parametric, simple, vintage, simple+parametric or
//                  vintage+parametric
//   channels       linked (the right channel follows the left) or independent
//   simple_model   tone-f, tone-m, tone-v, bass-treble, tilt or scooped-tilt
//   left, right    each channel's EQ:
//     parametric   band_1 .. band_5: enabled (true or false), type (high-pass,
//                  low-shelf, peak, high-shelf, low-pass), frequency_hz (20 to
//                  20000, whole hertz), gain_db (-15 to 15 in steps of 0.2)
//                  and q (0.1 to 8.0, one of the pedal's 82 steps, two decimals)
//     simple       bass, mid, treble: knob positions 0 to 100
//     vintage      low, mid, high: frequency_hz and gain_db
//   unnamed_bytes  the bytes of the record that no key above names (the
//                  pedal's other settings, whose places the program does not
//                  know), by offset: {"84": 12}; bytes that are 0 are left out
//
// The form carries every bit of the 116-byte record, so the record written
// from it is byte for byte the one it was read from. Where a value in the
// record lies outside what its key can say (a gain byte above 150, a type
// code 5, a title padded with zero bytes), the key gives way to its raw code
// under the same name with "_code" ("gain_code": 200, "type_code": 5, and
// "title_bytes" in hex); either form is read. Without a title the object
// stands for the record alone.
class PresetJson {
public:
    struct Preset {
        PresetRecord record;
        std::optional<TitleBytes> title;
        // A local preset's name; none for a preset of the pedal.
        std::optional<std::string> name {};
    };

    // A JSON file is read whole, and refused beyond this size.
    static constexpr std::size_t maxFileBytes = 64 * 1024;

    // The object, two spaces an indent, ended by a line break.
    static std::string encode(const Preset& preset);
    // Every key is checked: Status::badFile with the key's path and what is
    // wrong ("left.parametric.band_2.gain_db: 3.1 is no step of the pedal's;
    // the nearest are 3.0 and 3.2"). Unknown and missing keys are named too.
    static Expected<Preset> decode(const std::string& text);

    static Expected<Preset> read(const std::filesystem::path& file);
    // Written whole or not at all; Status::fileWriteFailed names the file.
    static Outcome write(const std::filesystem::path& file, const Preset& preset);

    // Each key's path and its value as text ("left.parametric.band_2.gain_db",
    // "3.2"), in the order of the object: what a comparison of two presets
    // lists, key by key.
    static std::vector<std::pair<std::string, std::string>> keyValues(const Preset& preset);

    // True for a file name ending in ".json": the files read and written in this form.
    static bool isJsonFile(const std::filesystem::path& file);
};

} // namespace calyra
