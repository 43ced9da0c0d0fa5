/*
 * Return without modifiers opens the value's text box; Shift+Return, or Return on a disabled knob,
 * is left unhandled.
 */
#include "editing/ui/KnobSlider.h"

namespace calyra {

KnobSlider::KnobSlider()
    : juce::Slider(juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow)
{
    setWantsKeyboardFocus(true);
}

bool KnobSlider::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress(juce::KeyPress::returnKey) || !isEnabled())
        return false;
    showTextBox();
    return true;
}

} // namespace calyra
