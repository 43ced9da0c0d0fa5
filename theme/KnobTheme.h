#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The theme of the band knobs: each knob is the knob frame of its value, and
// its value box is a white rounded tag with black text.
class KnobTheme : public juce::LookAndFeel_V4 {
public:
    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    // The value under a knob opens a text field on a double-click (a single
    // click on the knob is the start of a turn).
    juce::Label* createSliderTextBox(juce::Slider& slider) override;

private:
    static void drawKnobFrame(juce::Graphics& g, juce::Rectangle<int> area, int frame);
};

} // namespace calyra
