#pragma once

#include "settings/ui/OptionsStripPanel.h"

namespace calyra {

// The clean boost: its level knob and "Engage".
class CleanBoost : public OptionsStripPanel {
public:
    static constexpr const char* boostLevelId = "boostLevel";
    static constexpr const char* engageId = "engage";

    CleanBoost();

    juce::Slider& boostLevel() { return level; }
    juce::TextButton& engage() { return engageButton; }

    void resized() override;

private:
    juce::Slider level;
    juce::TextButton engageButton { "Engage" };
};

} // namespace calyra
