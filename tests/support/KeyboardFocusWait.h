#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra::test {

// Brings a window on the desktop to the front with the keyboard focus and
// lets the message loop run until the system reports it holds the focus, or
// `timeoutMs` has passed (then false). A window manager shows and focuses a
// window only once it has placed it: a click or key before that reaches a
// window the system does not count as active, whose menus close at once and
// whose text fields lose their keys.
inline bool bringToFrontWithFocus(juce::Component& window, int timeoutMs = 3000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    for (;;) {
        juce::ComponentPeer* peer = window.getPeer();
        if (peer != nullptr && peer->isFocused())
            return true;
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;
        window.toFront(true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }
}

} // namespace calyra::test
