#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

namespace calyra::test {

// The contrast ratio of two opaque colours as readers of text are judged by
// it, 1 (none) to 21 (black on white); body text wants 4.5 at least.
inline double contrastRatio(juce::Colour first, juce::Colour second)
{
    const auto luminance = [](juce::Colour colour) {
        const auto channel = [](juce::uint8 value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.getRed()) + 0.7152 * channel(colour.getGreen())
            + 0.0722 * channel(colour.getBlue());
    };
    const double lighter = std::max(luminance(first), luminance(second));
    const double darker = std::min(luminance(first), luminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace calyra::test
