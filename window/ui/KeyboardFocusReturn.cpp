#include "window/ui/KeyboardFocusReturn.h"

namespace calyra {

KeyboardFocusReturn::KeyboardFocusReturn(juce::Component& owner)
    : window(owner.getTopLevelComponent())
{
    juce::Component* now = juce::Component::getCurrentlyFocusedComponent();
    if (now != nullptr && (now == window.getComponent() || window->isParentOf(now)))
        focused = now;
}

void KeyboardFocusReturn::giveBack() const
{
    if (window == nullptr || !window->isShowing())
        return;
    juce::ComponentPeer* peer = window->getPeer();
    if (peer == nullptr)
        return;
    // Without a window manager nothing else gives the keys back: the window
    // takes them itself, at once.
    peer->grabFocus();
    if (focused != nullptr && focused->isShowing() && !focused->hasKeyboardFocus(false))
        focused->grabKeyboardFocus();
    // A window manager hears of the closed box only after this, and may then
    // move the keys to a window of its own, as it did not give them to the
    // window itself. Asked to activate the window, it does so in its turn,
    // after that; the window then gives the keys to the control that had them.
    peer->toFront(false);
}

} // namespace calyra
