#pragma once

#include "tests/support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

namespace calyra::test {

// Mouse and key events fed to the peer of a component that a DesktopWindow
// shows, each a little later than the one before; after each one, what it
// posted for later has run.
class DesktopEvents {
public:
    // A press and release at `local` (a point of `target`).
    void click(juce::Component& target, juce::Point<int> local)
    {
        move(target, local);
        press(target, local);
        release(target, local);
    }
    void clickCentre(juce::Component& target) { click(target, target.getLocalBounds().getCentre()); }

    // Presses at `from`, moves through every point of `path` with the button
    // down, and releases at the last one.
    void drag(juce::Component& target, juce::Point<int> from, std::initializer_list<juce::Point<int>> path)
    {
        move(target, from);
        press(target, from);
        juce::Point<int> last = from;
        for (const auto& point : path) {
            send(target, point, buttonDown());
            last = point;
        }
        release(target, last);
    }

    // Types `text` into the component that has the keyboard focus.
    void type(juce::Component& anyShown, const juce::String& text)
    {
        for (const juce::juce_wchar character : text)
            key(anyShown, juce::KeyPress(static_cast<int>(character), juce::ModifierKeys(), character));
    }
    void key(juce::Component& anyShown, const juce::KeyPress& keyPress)
    {
        if (auto* peer = anyShown.getPeer())
            peer->handleKeyPress(keyPress);
        pumpPostedMessages();
    }

private:
    static juce::ModifierKeys buttonDown() { return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier); }

    void move(juce::Component& target, juce::Point<int> local) { send(target, local, juce::ModifierKeys()); }
    void press(juce::Component& target, juce::Point<int> local) { send(target, local, buttonDown()); }
    void release(juce::Component& target, juce::Point<int> local) { send(target, local, juce::ModifierKeys()); }

    void send(juce::Component& target, juce::Point<int> local, juce::ModifierKeys buttons)
    {
        auto* peer = target.getPeer();
        if (peer == nullptr)
            return;
        juce::ModifierKeys::currentModifiers = buttons;
        const auto inPeer = peer->getComponent().getLocalPoint(&target, local).toFloat();
        eventTimeMs += 50;
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, inPeer, buttons,
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, eventTimeMs);
        pumpPostedMessages();
    }

    juce::int64 eventTimeMs = juce::Time::currentTimeMillis();
};

} // namespace calyra::test
