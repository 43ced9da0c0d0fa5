#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// A band knob: turned with the mouse, its value typed into the field under
// it after a double-click there, or after Return while the knob has the
// keyboard (a click on it or Tab). Return is the only key it takes: the
// arrow and Page keys go on to the editor, which moves the selected band.
class KnobSlider : public juce::Slider {
public:
    KnobSlider();

    bool keyPressed(const juce::KeyPress& key) override;
};

} // namespace calyra
