#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace calyra {

// Where the selected band's read-out stands beside its handle, so that it
// hides none of the other handles a musician may want to reach: right of the
// handle, else left of it, else above it, else below it, the first of these
// that lies inside the plot and covers no other handle. Where each covers
// one, the read-out stands right of the handle, or left of it at the plot's
// right end, as close to the handle's height as the plot allows.
class ReadoutPlacement {
public:
    static constexpr int gapPx = 4;

    static juce::Rectangle<int> place(juce::Rectangle<int> handle, int widthPx, int heightPx, juce::Rectangle<int> plot,
        const std::vector<juce::Rectangle<int>>& otherHandles);

private:
    static std::vector<juce::Rectangle<int>> candidates(
        juce::Rectangle<int> handle, int widthPx, int heightPx, juce::Rectangle<int> plot);
    static bool coversAny(juce::Rectangle<int> readout, const std::vector<juce::Rectangle<int>>& handles);
};

} // namespace calyra
