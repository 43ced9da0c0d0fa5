#pragma once

#include <juce_graphics/juce_graphics.h>

namespace calyra {

// The embedded text weights, by the numbers the panels ask for.
constexpr int lightWeight = 0;
constexpr int regularWeight = 1;
constexpr int mediumWeight = 2;
constexpr int boldWeight = 3;
constexpr int blackWeight = 4;

// The embedded typeface of a weight 0 (light) to 4 (black). The table is made
// on first use and shared afterwards. Any other number is a programming error
// and throws std::invalid_argument("Invalid weight value.").
juce::Typeface::Ptr typefaceForWeight(int weight);

// A font of the embedded typeface of that weight at the given height.
juce::Font fontForWeight(int weight, float height);

} // namespace calyra
