#pragma once

namespace juce {
class Slider;
}

namespace calyra {

// The band knobs are drawn as one of knobFrameCount square frames, frame 0 at
// the knob's minimum and the last frame at its maximum.
constexpr int knobFrameCount = 256;
constexpr int knobFrameSize = 64;

// The frame showing value in [minimum, maximum]: the proportion of the range
// times 255, rounded up. Values outside the range show the end frames; an
// empty range shows frame 0.
int knobFrameIndex(double value, double minimum, double maximum);

// The frame for a slider's current value, measured along its travel, so that a
// skewed range turns the picture as far as the knob has been moved.
int knobFrameForSlider(juce::Slider& slider);

} // namespace calyra
