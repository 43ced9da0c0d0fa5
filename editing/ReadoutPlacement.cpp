/*
 * Picks a spot for a read-out beside its handle. It builds four candidates in order of preference
 * and takes the first that fits the plot and covers no other handle, with a fallback when none
 * does.
 */
#include "editing/ReadoutPlacement.h"

#include <algorithm>

namespace calyra {

juce::Rectangle<int> ReadoutPlacement::place(juce::Rectangle<int> handle, int widthPx, int heightPx,
    juce::Rectangle<int> plot, const std::vector<juce::Rectangle<int>>& otherHandles)
{
    const std::vector<juce::Rectangle<int>> places = candidates(handle, widthPx, heightPx, plot);
    for (const juce::Rectangle<int>& readout : places)
        if (plot.contains(readout) && !coversAny(readout, otherHandles))
            return readout;
    // The fallback relies on the order of the candidates: right first, left second. Here other
    // handles may be covered.
    const juce::Rectangle<int>& right = places[0];
    const juce::Rectangle<int>& left = places[1];
    if (right.getRight() <= plot.getRight())
        return right;
    // Kept from starting left of the plot.
    return left.withX(std::max(plot.getX(), left.getX()));
}

// Right and left at the handle's height, above and below at its middle, each
// moved inside the plot along the side it stands on.
std::vector<juce::Rectangle<int>> ReadoutPlacement::candidates(
    juce::Rectangle<int> handle, int widthPx, int heightPx, juce::Rectangle<int> plot)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids; a read-out taller than the plot starts at its top.
    const int besideY = std::clamp(
        handle.getCentreY() - heightPx / 2, plot.getY(), std::max(plot.getY(), plot.getBottom() - heightPx));
    const int overX
        = std::clamp(handle.getCentreX() - widthPx / 2, plot.getX(), std::max(plot.getX(), plot.getRight() - widthPx));
    // A handle at x = 100, 18 wide, puts the right-hand read-out at 122.
    return {
        { handle.getRight() + gapPx, besideY, widthPx, heightPx },
        { handle.getX() - gapPx - widthPx, besideY, widthPx, heightPx },
        { overX, handle.getY() - gapPx - heightPx, widthPx, heightPx },
        { overX, handle.getBottom() + gapPx, widthPx, heightPx },
    };
}

bool ReadoutPlacement::coversAny(juce::Rectangle<int> readout, const std::vector<juce::Rectangle<int>>& handles)
{
    return std::any_of(
        handles.begin(), handles.end(), [&](const juce::Rectangle<int>& handle) { return readout.intersects(handle); });
}

} // namespace calyra
