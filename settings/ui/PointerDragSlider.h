#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// A slider that tells a drag made with the pointer from the other ways its
// value changes. JUCE ends a "drag" for a typed value, a key or the mouse
// wheel too; only the pointer's drag is a change worth reporting.
class PointerDragSlider : public juce::Slider {
public:
    PointerDragSlider() = default;

    // Set from the pointer's press on the slider to the end of its release,
    // so a drag-end callback can ask whether the pointer made the drag.
    bool isDraggedByPointer() const { return pointerDown; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    bool pointerDown = false;
};

} // namespace calyra
