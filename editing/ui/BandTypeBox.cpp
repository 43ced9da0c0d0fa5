/*
 * Keeps one flag for whether the box was reached by a click or by Tab, and turns band-moving keys
 * away while it is false. Gaining focus sets the flag from the cause, a mouse press raises it and
 * losing focus clears it.
 */
#include "editing/ui/BandTypeBox.h"

namespace calyra {

namespace {

bool movesTheBand(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    return code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey
        || code == juce::KeyPress::downKey || code == juce::KeyPress::pageUpKey || code == juce::KeyPress::pageDownKey;
}

} // namespace

BandTypeBox::BandTypeBox(const juce::String& name)
    : juce::ComboBox(name)
{
}

bool BandTypeBox::keyPressed(const juce::KeyPress& key)
{
    // Returning false marks the key as unused, so JUCE offers it to the parent components next.
    if (!chosenOnPurpose && movesTheBand(key))
        return false;
    return juce::ComboBox::keyPressed(key);
}

// A click on the chooser itself comes after the focus it gave, whatever
// passed that focus on.
void BandTypeBox::mouseDown(const juce::MouseEvent& event)
{
    chosenOnPurpose = true;
    juce::ComboBox::mouseDown(event);
}

void BandTypeBox::focusGained(FocusChangeType cause)
{
    chosenOnPurpose = cause == focusChangedByTabKey;
    juce::ComboBox::focusGained(cause);
}

void BandTypeBox::focusLost(FocusChangeType cause)
{
    chosenOnPurpose = false;
    juce::ComboBox::focusLost(cause);
}

} // namespace calyra
