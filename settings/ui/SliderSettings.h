#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// How an options slider is made: style, range, step, unit and first value.
struct SliderSettings {
    juce::Slider::SliderStyle style = juce::Slider::LinearVertical;
    double minimum = 0.0;
    double maximum = 1.0;
    double interval = 0.1;
    const char* suffix = "";
    double initialValue = 0.0;
    juce::Slider::TextEntryBoxPosition textBox = juce::Slider::TextBoxBelow;

    // Applies the settings with an editable 55 x 28 value box; the first value
    // is set without notification.
    void applyTo(juce::Slider& slider) const;
};

} // namespace calyra
