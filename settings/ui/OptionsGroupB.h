#pragma once

#include "settings/ui/OptionsStripPanel.h"

#include <array>

namespace calyra {

// The stereo channels panel: how the EQ, boost and limiter treat the two
// channels, and which channel the editors work on ("L" / "R"). The routing
// buttons are built but not shown.
class OptionsGroupB : public OptionsStripPanel {
public:
    static constexpr const char* eqChannelModeId = "eqChannelMode";
    static constexpr const char* boostChannelModeId = "boostChannelMode";
    static constexpr const char* limiterChannelModeId = "limiterChannelMode";
    static constexpr const char* leftChannelId = "leftChannel";
    static constexpr const char* rightChannelId = "rightChannel";
    static constexpr const char* routeLeftToRightId = "routeLeftToRight";
    static constexpr const char* routeRightToLeftId = "routeRightToLeft";
    static constexpr const char* swapChannelsId = "swapChannels";

    // The first item of each channel-mode box: both channels linked.
    static constexpr int linkedItemId = 1;
    static constexpr int independentItemId = 2;

    OptionsGroupB();

    juce::ComboBox& eqChannelMode() { return modeBoxes[0]; }
    juce::ComboBox& boostChannelMode() { return modeBoxes[1]; }
    juce::ComboBox& limiterChannelMode() { return modeBoxes[2]; }
    juce::TextButton& leftChannel() { return channelButtons[0]; }
    juce::TextButton& rightChannel() { return channelButtons[1]; }
    juce::TextButton& routeLeftToRight() { return routingButtons[0]; }
    juce::TextButton& routeRightToLeft() { return routingButtons[1]; }
    juce::TextButton& swapChannels() { return routingButtons[2]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::array<juce::ComboBox, 3> modeBoxes;
    std::array<juce::TextButton, 2> channelButtons;
    std::array<juce::TextButton, 3> routingButtons;
};

} // namespace calyra
