#pragma once

#include <juce_graphics/juce_graphics.h>

namespace calyra {

// The band knob turned `frame`/255 of its way from the minimum to the
// maximum (frame 0 to knobFrameCount - 1), knobFrameSize square pixels. Each
// frame is drawn the first time it is asked for and shared through the image
// cache: a window shows a handful of the 256, and drawing all of them cost
// the editor view a fifth of its start-up.
juce::Image knobFrameImage(int frame);

} // namespace calyra
