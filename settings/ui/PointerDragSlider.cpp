/*
 * Holds a flag up around the base slider's press and release handling, so callbacks fired inside
 * either call still see it.
 */
#include "settings/ui/PointerDragSlider.h"

namespace calyra {

void PointerDragSlider::mouseDown(const juce::MouseEvent& event)
{
    pointerDown = true;
    juce::Slider::mouseDown(event);
}

void PointerDragSlider::mouseUp(const juce::MouseEvent& event)
{
    juce::Slider::mouseUp(event);
    pointerDown = false;
}

} // namespace calyra
