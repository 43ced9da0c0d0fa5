#pragma once

#include <array>

namespace calyra {

// The fixed texts of the global configuration's two pages.
namespace globalConfigTexts {

// A page-1 section: its title, beside which its setting sits, and up to two
// help lines below it ("" where a section has fewer).
struct Section {
    const char* title;
    std::array<const char*, 2> helpLines;
};

constexpr int sectionCount = 7;
const std::array<Section, sectionCount>& pageOneSections();

constexpr const char* auxSwitchesTitle = "AUX switches configuration";
constexpr const char* tipAndRingCaption = "Tip + ring";
constexpr const char* ringCaption = "Ring";
// Page 2's two columns, side by side: the functions and what they do. The
// blank line parts the preset functions from the bypass functions.
constexpr const char* functionNamesColumn
    = "Preset up\nPreset down\nFavorite preset\n\nBypass-engage (global)\nBypass-engage (EQ-L)\n"
      "Bypass-engage (EQ-R)\nBoost";
constexpr const char* functionMeaningsColumn
    = ": Increment preset number.\n: Decrement preset number.\n: Tap to call favorite patch.\n"
      "  Tap again to revert to previous patch.\n: Bypass/engage the pedal.\n: Bypass-engage L-channel EQ.\n"
      ": Bypass-engage R-channel EQ.\n: Activate/deactivate booster.";

// The captions built with the panel, shown on neither page.
constexpr std::array<const char*, 13> captions { "AUX input configuration", "AUX switch used", "TIP + RING", "RING",
    "Fave preset", "Top page", "Global kill dry", "Footswitch B", "Tap out polarity", "Tempo LED blinking",
    "AUX input info goes here...", "instantly call your most often used\npreset with a single tap.",
    "set the number of pages you want\nto access and use." };

} // namespace globalConfigTexts
} // namespace calyra
