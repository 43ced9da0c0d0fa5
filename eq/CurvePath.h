#pragma once

#include "eq/Response.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace calyra {

// Scratch storage of buildCurvePath: the remembered lower points.
struct CurveScratch {
    std::array<float, GRID_SIZE> x {};
    std::array<float, GRID_SIZE> y {};
};

// Path storage a plotter reserves once (3·600 + 8 elements).
void prepareCurvePath(juce::Path& path);

// buildCurvePath: a closed outline one pixel tall around the
// response curve of `magnitudes` over `grid`, for a plotter of width W and
// height H. The plot area starts at (9, 9) and is PW = max(W − 18, 0) by
// PH = max(H − 18, 0) pixels; the horizontal axis spans ten octaves from
// 20 Hz, the vertical axis −15 dB (bottom) to +15 dB (top), clamped.
void buildCurvePath(const Magnitudes& magnitudes, const ResponseGrid& grid, juce::Path& path, int width, int height,
    CurveScratch& scratch);

} // namespace calyra
