#pragma once

#include "settings/ui/OptionsStripPanel.h"
#include "settings/ui/PointerDragSlider.h"

#include <array>

namespace calyra {

// The stereo expander and limiter panel: a status display with two enable
// buttons. Its expander mode, delay and limiter controls are built but not
// shown: what they set is not yet part of the preset as this program knows it.
class OptionsGroupA : public OptionsStripPanel {
public:
    static constexpr const char* expanderEnableId = "expanderEnable";
    static constexpr const char* limiterEnableId = "limiterEnable";
    static constexpr const char* expanderModeId = "expanderMode";
    static constexpr const char* expanderDelayId = "expanderDelay";
    static constexpr const char* limiterInputGainId = "limiterInputGain";
    static constexpr const char* limiterThresholdId = "limiterThreshold";
    static constexpr const char* limiterAttackId = "limiterAttack";

    OptionsGroupA();

    juce::TextButton& expanderEnable() { return enableButtons[0]; }
    juce::TextButton& limiterEnable() { return enableButtons[1]; }
    juce::ComboBox& expanderMode() { return modeBox; }
    PointerDragSlider& expanderDelay() { return delay; }
    PointerDragSlider& limiterInputGain() { return inputGain; }
    PointerDragSlider& limiterThreshold() { return threshold; }
    PointerDragSlider& limiterAttack() { return attack; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::array<juce::TextButton, 2> enableButtons;
    juce::ComboBox modeBox;
    PointerDragSlider delay;
    PointerDragSlider inputGain;
    PointerDragSlider threshold;
    PointerDragSlider attack;
};

} // namespace calyra
