#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace calyra::test {

// Drives a window on the desktop the way the windowing system does: mouse and
// key events enter through the window's peer, so hit-testing, enter/exit,
// dragging and key routing run as they do for a user. Positions are given in
// a component's own coordinates. Needs a display (Xvfb in the test runs).
class DesktopPointer {
public:
    // `window` must be on the desktop (addToDesktop) and visible.
    explicit DesktopPointer(juce::Component& window)
        : top(window)
    {
    }

    juce::ComponentPeer& peer() const { return *top.getPeer(); }

    // Positions are taken where the target is when the gesture begins, so a
    // target that moves under the pointer (a dragged handle) does not shift
    // the rest of the gesture.
    void moveTo(juce::Component& target, juce::Point<int> local) { send(inWindow(target, local), {}); }

    // Rests the display's own pointer on `local` of `target`, as a user
    // resting the mouse there: what polls the pointer (the tooltips) finds it
    // there too, not only the window's events.
    void hover(juce::Component& target, juce::Point<int> local)
    {
        juce::Desktop::setMousePosition(target.localPointToGlobal(local));
        moveTo(target, local);
    }

    // Press at `from`, move to `to` in `steps` even steps, release there.
    void drag(juce::Component& target, juce::Point<int> from, juce::Point<int> to, int steps = 8,
        juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
    {
        const auto start = inWindow(target, from);
        const auto end = inWindow(target, to);
        send(start, {});
        send(start, juce::ModifierKeys(button));
        for (int step = 1; step <= steps; ++step)
            send(start + (end - start) * step / steps, juce::ModifierKeys(button));
        send(end, {});
    }

    void click(juce::Component& target, juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
    {
        const auto centre = target.getLocalBounds().getCentre();
        drag(target, centre, centre, 0, button);
    }

    // Two clicks in quick succession, as the system reports a double-click.
    void doubleClick(juce::Component& target)
    {
        click(target);
        click(target);
    }

    // The wheel turned `notches` notches (up when positive) with the pointer
    // resting on `local` of `target`, one event a notch.
    void wheel(juce::Component& target, juce::Point<int> local, int notches)
    {
        const auto position = inWindow(target, local);
        send(position, {});
        juce::MouseWheelDetails details {};
        details.deltaY = (notches > 0 ? 1.0f : -1.0f) * wheelNotch;
        for (int notch = 0; notch < std::abs(notches); ++notch) {
            time += 20;
            peer().handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), time, details);
        }
    }

    // A key pressed and let go again.
    // A key may close the window it went to (Return on a menu): the key's
    // release goes only where that window is still there.
    void type(const juce::KeyPress& key)
    {
        const juce::Component::SafePointer<juce::Component> window(&top);
        peer().handleKeyPress(key);
        if (window != nullptr && window->getPeer() != nullptr)
            window->getPeer()->handleKeyUpOrDown(false);
    }

private:
    juce::Point<int> inWindow(juce::Component& target, juce::Point<int> local) const
    {
        return top.getLocalPoint(&target, local);
    }

    void send(juce::Point<int> windowPosition, juce::ModifierKeys buttons)
    {
        time += 20;
        peer().handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, windowPosition.toFloat(), buttons,
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    // What one notch of an X11 wheel gives.
    static constexpr float wheelNotch = 50.0f / 256.0f;

    juce::Component& top;
    juce::int64 time = juce::Time::currentTimeMillis();
};

} // namespace calyra::test
