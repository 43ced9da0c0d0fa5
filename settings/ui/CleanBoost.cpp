/*
 * Sets up a 0 to 15 dB rotary knob in half-dB steps and a button, and places both from the panel's
 * current height.
 */
#include "settings/ui/CleanBoost.h"

#include "settings/ui/SliderSettings.h"

#include <algorithm>

namespace calyra {

namespace {

constexpr int margin = 10;
constexpr int tallestKnob = 90;
constexpr int tallestButton = 28;
constexpr float knobAreaShare = 0.7f;

} // namespace

CleanBoost::CleanBoost()
    : OptionsStripPanel(OptionsPanel::cleanBoost)
{
    SliderSettings { juce::Slider::RotaryVerticalDrag, 0.0, 15.0, 0.5, " dB", 0.0, juce::Slider::TextBoxBelow }.applyTo(
        level);
    level.setComponentID(boostLevelId);
    level.setTitle("Clean boost level");
    engageButton.setComponentID(engageId);
    addAndMakeVisible(level);
    addAndMakeVisible(engageButton);
}

// The knob sits at the bottom of the top 70 percent, the button 10 pixels above the panel's bottom
// edge. At height 200 the knob area ends at 140, so the knob spans 50 to 140 and the button 162 to
// 190. The std::min calls shrink either one when its area is lower than its tallest size.
void CleanBoost::resized()
{
    auto knobArea = getLocalBounds().removeFromTop(static_cast<int>(static_cast<float>(getHeight()) * knobAreaShare));
    level.setBounds(knobArea.removeFromBottom(std::min(knobArea.getHeight(), tallestKnob)));

    auto buttonArea = getLocalBounds().reduced(margin, 0).withTrimmedBottom(margin);
    engageButton.setBounds(buttonArea.removeFromBottom(std::min(buttonArea.getHeight(), tallestButton)));
}

} // namespace calyra
