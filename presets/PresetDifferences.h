#pragma once

#include "presets/PresetJson.h"

#include <string>
#include <vector>

namespace calyra {

// Where two presets differ, key by key, in the keys and words of their JSON
// form: what a musician sees change between two versions of a preset.
class PresetDifferences {
public:
    struct Change {
        std::string key;
        // The value as JSON text; empty where that side has no such key (a
        // value one side says in its unit and the other as a raw code).
        std::string before;
        std::string after;
    };

    // In the order of the JSON form. Titles are compared only when both
    // presets have one: a bare record has none. A local preset's name is
    // not compared: the pedal never holds it.
    static std::vector<Change> between(const PresetJson::Preset& before, const PresetJson::Preset& after);
};

} // namespace calyra
