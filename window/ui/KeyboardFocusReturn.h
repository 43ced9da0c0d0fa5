#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// Where the keyboard was before a box or dialog opened, given back once it
// has closed. On a desktop without a window manager the closed box leaves the
// keyboard on the root window, and keys (Ctrl+S) go nowhere until the user
// clicks the window. A window manager (Openbox) that finds the keyboard
// already back in the window as it forgets the box may move it to a window of
// its own and leave it there, unless asked to activate the window after.
class KeyboardFocusReturn {
public:
    // Notes the control within `owner`'s window that has the keyboard now.
    explicit KeyboardFocusReturn(juce::Component& owner);

    // The window takes the keyboard again, and the control that had it.
    void giveBack() const;

private:
    juce::Component::SafePointer<juce::Component> window;
    juce::Component::SafePointer<juce::Component> focused;
};

} // namespace calyra
