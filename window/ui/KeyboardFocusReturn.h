#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// Where the keyboard was before a box or dialog opened, given back once it
// has closed. A window manager gives the focus back to the window by itself;
// on a desktop without one the closed box leaves it on the root window, and
// keys (Ctrl+S) go nowhere until the user clicks the window.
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
