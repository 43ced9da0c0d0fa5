#pragma once

#include "tests/support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra::test {

// Shows a component in a window of its own, so that mouse and key events
// reach it the way the windowing system delivers them: through its peer.
// Removed from the desktop again at the end of the scope.
class DesktopWindow {
public:
    explicit DesktopWindow(juce::Component& shown)
        : component(shown)
    {
        component.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        component.setVisible(true);
        pumpUntil([this] { return component.isShowing(); });
        pumpPostedMessages();
    }
    ~DesktopWindow() { component.removeFromDesktop(); }
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

private:
    juce::Component& component;
};

} // namespace calyra::test
