/*
 * Configures a slider in one call from a plain set of values.
 */
#include "settings/ui/SliderSettings.h"

namespace calyra {

namespace {

constexpr int valueBoxWidth = 55;
constexpr int valueBoxHeight = 28;

} // namespace

void SliderSettings::applyTo(juce::Slider& slider) const
{
    slider.setSliderStyle(style);
    slider.setRange(minimum, maximum, interval);
    slider.setTextValueSuffix(suffix);
    slider.setTextBoxStyle(textBox, false, valueBoxWidth, valueBoxHeight);
    slider.setTextBoxIsEditable(true);
    // Comes after the range, because the slider constrains a new value to the range in force.
    slider.setValue(initialValue, juce::dontSendNotification);
}

} // namespace calyra
