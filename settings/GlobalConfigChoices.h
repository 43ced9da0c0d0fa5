#pragma once

#include "settings/ChoiceItem.h"

#include <cstddef>
#include <string>

namespace calyra {

// The option lists of the pedal's global configuration and the descriptions
// of the AUX switch functions.
namespace globalConfigChoices {

// The AUX input item whose stereo cable carries all three switch functions.
constexpr int stereoCableInputId = 1;
// The switch function that calls the favourite preset.
constexpr int favoriteFunctionId = 7;
// A description lives in a fixed field: at most 56 characters and a terminator.
constexpr std::size_t descriptionFieldBytes = 57;

const ChoiceList& auxInputItems();
// The first and third switch functions.
const ChoiceList& outerSwitchFunctionItems();
// The second switch function: "Bypass-Engage (global)" in place of "Momentary-B".
const ChoiceList& middleSwitchFunctionItems();
// "1A" (1), "1B" (2) ... "16B" (32).
const ChoiceList& favoritePresetItems();
const ChoiceList& topPageItems();
// The first section setting, "Preset access": the single item "64".
const ChoiceList& presetAccessItems();

// The three AUX switch functions, first to third.
constexpr int switchFunctionCount = 3;
constexpr int middleSwitchIndex = 1;

// The description of the function a switch (0 to 2) has chosen by item id;
// empty for 0 (nothing chosen), for "Bypass-Engage (global)" and for any id
// outside the table.
std::string functionDescription(int switchIndex, int itemId);

} // namespace globalConfigChoices
} // namespace calyra
