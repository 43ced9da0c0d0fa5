#pragma once

#include <juce_graphics/juce_graphics.h>

namespace calyra {

// Draws the band-knob filmstrip: knobFrameCount frames of knobFrameSize
// square pixels stacked top to bottom, frame k showing the knob turned k/255
// of its way from the minimum to the maximum.
juce::Image makeKnobStrip();

// The filmstrip through the image cache: drawn the first time it is asked for
// and shared while anyone holds it.
juce::Image knobStripImage();

} // namespace calyra
