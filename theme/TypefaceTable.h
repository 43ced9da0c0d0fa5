#pragma once

#include <juce_graphics/juce_graphics.h>

namespace calyra {

// The five embedded text weights, from light to black; there is no other.
enum TextWeight { lightWeight, regularWeight, mediumWeight, boldWeight, blackWeight };

// The embedded typeface of a weight. The table is made on first use and
// shared afterwards.
juce::Typeface::Ptr typefaceForWeight(TextWeight weight);

// A font of the embedded typeface of that weight at the given height.
juce::Font fontForWeight(TextWeight weight, float height);

} // namespace calyra
