/*
 * Compares two presets through their JSON key and value pairs. Both are turned into flat key lists
 * in the same way, stripped of what is not to be compared, and matched by key. Values are compared
 * as text, so two count as equal when they are written alike.
 */
#include "presets/PresetDifferences.h"

#include <algorithm>
#include <utility>

namespace calyra {

namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// The preset's keys: not a local preset's name, which is the list's and
// not the pedal's, and its title's only when the other preset has one too.
KeyValues comparedKeys(const PresetJson::Preset& preset, bool titles)
{
    KeyValues keys = PresetJson::keyValues(preset);
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                   [titles](const auto& key) {
                       return key.first == "name" || (!titles && (key.first == "title" || key.first == "title_bytes"));
                   }),
        keys.end());
    return keys;
}

// Null means a missing key, which an empty string could not tell apart; the pointer goes into
// `keys` and holds only while that list does.
const std::string* valueOf(const KeyValues& keys, const std::string& key)
{
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const auto& item) { return item.first == key; });
    return found == keys.end() ? nullptr : &found->second;
}

} // namespace

std::vector<PresetDifferences::Change> PresetDifferences::between(
    const PresetJson::Preset& before, const PresetJson::Preset& after)
{
    const bool titles = before.title.has_value() && after.title.has_value();
    const KeyValues beforeKeys = comparedKeys(before, titles);
    const KeyValues afterKeys = comparedKeys(after, titles);
    std::vector<Change> changes;
    for (const auto& [key, value] : beforeKeys) {
        const std::string* other = valueOf(afterKeys, key);
        if (other == nullptr || *other != value)
            changes.push_back({ key, value, other != nullptr ? *other : std::string() });
    }
    // Keys only `after` has come last. A frequency going from 440 to code 5 gives two changes:
    // frequency_hz "440" to empty, then frequency_code empty to "5".
    for (const auto& [key, value] : afterKeys)
        if (valueOf(beforeKeys, key) == nullptr)
            changes.push_back({ key, std::string(), value });
    return changes;
}

} // namespace calyra
