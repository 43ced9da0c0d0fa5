#include "theme/KnobFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>

namespace calyra {

namespace {

constexpr int lastKnobFrame = knobFrameCount - 1;

// Values one frame step above the minimum must show frame 1, not frame 2
// because the division came out a hair too large.
constexpr double roundingAllowance = 1e-9;

} // namespace

int knobFrameIndex(double value, double minimum, double maximum)
{
    const double range = maximum - minimum;
    if (!(range > 0.0) || !std::isfinite(value))
        return 0;
    const double proportion = std::clamp((value - minimum) / range, 0.0, 1.0);
    const double frame = std::ceil(lastKnobFrame * proportion - roundingAllowance);
    return std::clamp(static_cast<int>(frame), 0, lastKnobFrame);
}

int knobFrameForSlider(juce::Slider& slider)
{
    return knobFrameIndex(slider.valueToProportionOfLength(slider.getValue()), 0.0, 1.0);
}

} // namespace calyra
