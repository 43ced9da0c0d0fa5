/*
 * Turns a magnitude response into a thin closed outline. Each magnitude becomes decibels and then
 * a clamped pixel position in the scratch arrays; the outline runs forward along the upper edge
 * and back along the lower one.
 */
#include "eq/CurvePath.h"

#include <algorithm>
#include <cmath>

namespace calyra {

void prepareCurvePath(juce::Path& path)
{
    path.preallocateSpace(3 * static_cast<int>(GRID_SIZE) + 8);
}

void buildCurvePath(const Magnitudes& magnitudes, const ResponseGrid& grid, juce::Path& path, int width, int height,
    CurveScratch& scratch)
{
    const float pw = static_cast<float>(std::max(width - 18, 0));
    const float ph = static_cast<float>(std::max(height - 18, 0));
    const float top = 9.0f;
    const float bottom = 9.0f + ph;

    path.clear();

    for (std::size_t j = 0; j < GRID_SIZE; ++j) {
        const double m = magnitudes[j];
        // A zero magnitude has no finite logarithm, so it takes the −100 dB floor, which the clamp
        // below puts on the bottom edge.
        const double db = m > 0.0 ? std::max(20.0 * std::log10(m), -100.0) : -100.0;
        const float x = 9.0f + pw * grid.octave(j) / 10.0f;
        // With height 256, ph is 238: 0 dB lands at y = 128, +15 dB at 9 and −15 dB at 247.
        const float y = 9.0f + ph * (1.0f - (static_cast<float>(db) + 15.0f) / 30.0f);
        scratch.x[j] = x;
        scratch.y[j] = std::clamp(y, top, bottom);
    }

    path.startNewSubPath(scratch.x[0], scratch.y[0]);
    for (std::size_t j = 1; j < GRID_SIZE; ++j) {
        path.lineTo(scratch.x[j], scratch.y[j] - 0.5f);
        scratch.y[j] += 0.5f; // the remembered lower point
    }
    for (std::size_t j = GRID_SIZE - 1; j >= 1; --j)
        path.lineTo(scratch.x[j], scratch.y[j]);
    path.closeSubPath();
}

} // namespace calyra
