#pragma once

#include "presets/PresetTitleText.h"

#include <string>

namespace calyra {

// The words a preset command is given, as the user writes them: preset
// numbers 1 to 64 as the pedal's display shows them, and titles of at most
// 14 bytes of UTF-8. Each check returns false with a one-line reason.
class PresetArguments {
public:
    // "1" to "64" gives the index 0 to 63; anything else is refused.
    static bool presetIndex(const std::string& word, int& index, std::string& error);
    // A title the window's field would refuse (PresetTitleText::check) is
    // refused here too, never cut; a shorter one is padded with spaces.
    static bool title(const std::string& text, TitleBytes& title, std::string& error);
};

} // namespace calyra
