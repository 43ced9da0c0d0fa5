#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// Button text for the update panel's large choice buttons.
class UpdatePanelTheme : public juce::LookAndFeel_V4 {
public:
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
};

} // namespace calyra
