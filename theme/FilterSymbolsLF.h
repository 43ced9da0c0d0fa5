#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The theme of controls whose texts are icon characters (the band filter-type
// choosers and the option buttons): buttons, combo boxes and their menus write
// in the icon font, so such a text shows its symbol.
class FilterSymbolsLF : public juce::LookAndFeel_V4 {
public:
    FilterSymbolsLF();

    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
};

} // namespace calyra
