#pragma once

#include "tests/support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra::test {

// Brings a window on the desktop to the front with the keyboard focus and
// lets the message loop run until the system reports it holds the focus and
// the window has heard so itself, or `timeoutMs` has passed (then false). A
// window manager shows and focuses a window only once it has placed it: a
// click or key before that reaches a window the system does not count as
// active, whose menus close at once and whose text fields lose their keys.
// A manager drops a request for a window it has not placed yet, so the window
// asks again while it does not have the keys; but each request is handled in
// its turn, and one still on its way when the keys arrive moves them away and
// back after the test has begun, closing a menu it opened meanwhile. So the
// window asks again only once a request has had `askAgainAfterMs` to work.
inline bool bringToFrontWithFocus(
    juce::Component& window, int timeoutMs = messageLoopDeadlineMs, int askAgainAfterMs = 500)
{
    const auto now = [] { return juce::Time::getMillisecondCounter(); };
    const auto deadline = now() + static_cast<juce::uint32>(timeoutMs);
    auto askedAt = now();
    window.toFront(true);
    for (;;) {
        juce::ComponentPeer* peer = window.getPeer();
        if (peer != nullptr && peer->isFocused() && juce::Process::isForegroundProcess())
            return true;
        if (now() >= deadline)
            return false;
        if (now() - askedAt >= static_cast<juce::uint32>(askAgainAfterMs)) {
            askedAt = now();
            window.toFront(true);
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }
}

} // namespace calyra::test
