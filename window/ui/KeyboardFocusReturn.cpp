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
    if (auto* peer = window->getPeer())
        peer->grabFocus();
    if (focused != nullptr && focused->isShowing() && !focused->hasKeyboardFocus(false))
        focused->grabKeyboardFocus();
}

} // namespace calyra
