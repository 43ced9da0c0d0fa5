#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The theme of the reboot bubble: a rounded box without arrow, written in the
// bold text weight. A thin rim in the accent colour sets it off from a window
// of the same dark colour.
class RebootBubbleTheme : public juce::LookAndFeel_V4 {
public:
    RebootBubbleTheme();

    void drawBubble(juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
        const juce::Rectangle<float>& body) override;
};

} // namespace calyra
