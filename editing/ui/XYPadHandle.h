#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace calyra {

// A round, numbered band handle of the parametric plotter, 18 x 18 pixels.
// It can be dragged anywhere inside its parent and reports where its top-left
// corner is; a right click opens its "Latch Value" menu; the wheel and a
// double-click over it are told to its owner. It stores nothing of
// the band itself: its owner places, shows and selects it.
class XYPadHandle : public juce::Component {
public:
    static constexpr int size = 18;
    // The "Latch Value" menu's items.
    enum LatchItem : int { latchGainItem = 1, latchQItem = 2, latchFrequencyItem = 3 };

    XYPadHandle(const juce::String& label, juce::Colour colour);

    // A press starts a gesture, every position follows it, the release ends it.
    std::function<void()> onGestureStart;
    std::function<void(int x, int y)> onMove;
    std::function<void()> onGestureEnd;
    // The chosen item of the "Latch Value" menu.
    std::function<void(int itemId)> onMenuResult;
    // The wheel turned over the handle: +1 a notch up, −1 a notch down, at
    // `timeMs` (the event's time).
    std::function<void(int notches, std::int64_t timeMs)> onWheel;
    std::function<void()> onDoubleClick;
    // Where the band stands, in words and units, for a screen reader.
    std::function<juce::String()> valueText;

    void setSelected(bool isSelected);
    bool isSelected() const noexcept { return selected; }

    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    // A screen reader knows the handle by its band ("Band 1") and reads its
    // value; the handle moves by mouse, or by the editor's arrow keys.
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void reportPosition();
    void showLatchMenu();

    juce::Colour colour;
    juce::String label;
    bool hovered = false;
    bool selected = false;
    juce::PopupMenu menu;
    juce::ComponentDragger dragger;
    juce::ComponentBoundsConstrainer constrainer;
};

} // namespace calyra
