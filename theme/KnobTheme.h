#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The theme of the band knobs: each knob is a frame of the knob filmstrip,
// and its value box is a white rounded tag with black text.
class KnobTheme : public juce::LookAndFeel_V4 {
public:
    KnobTheme();

    const juce::Image& getKnobStrip() const { return knobStrip; }

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

private:
    void drawKnobFrame(juce::Graphics& g, juce::Rectangle<int> area, int frame) const;

    juce::Image knobStrip;
};

} // namespace calyra
