/*
 * Checks the editor's layout constants as plain rectangles, without opening a window: places must
 * not overlap, must stay inside the face, and some must keep exact pixel positions.
 */
#include "app/EditorLayout.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

// A laptop screen less the title bar and the desktop's panel.
constexpr int laptopWidthPx = 1366;
constexpr int laptopHeightPx = 768 - 58;

TEST(EditorLayout, NoTwoPlacesOverlap)
{
    const auto places = EditorLayout::placesSideBySide();
    // Starting at first + 1 compares each pair once and never a place with itself, which would
    // count as an overlap.
    for (std::size_t first = 0; first < places.size(); ++first)
        for (std::size_t second = first + 1; second < places.size(); ++second)
            EXPECT_FALSE(places[first].intersects(places[second])) << first << " and " << second;
}

TEST(EditorLayout, EveryPlaceLiesInsideTheFaceAndTheFaceFitsALaptopScreen)
{
    const juce::Rectangle<int> face { 0, 0, EditorLayout::widthPx, EditorLayout::heightPx };
    for (const auto& place : EditorLayout::placesSideBySide())
        EXPECT_TRUE(face.contains(place)) << place.toString();
    EXPECT_TRUE(face.contains(EditorLayout::configPanel));
    EXPECT_LE(EditorLayout::widthPx, laptopWidthPx);
    EXPECT_LE(EditorLayout::heightPx, laptopHeightPx);
}

TEST(EditorLayout, ThePresetColumnAndTheStripKeepTheWindowsOwnPlaces)
{
    // The column's rows keep 10 px gaps: 99 + 332 = 431, then 441; 441 + 172 = 613, then 623.
    EXPECT_EQ(EditorLayout::presetList, juce::Rectangle<int>(12, 99, 270, 332));
    EXPECT_EQ(EditorLayout::saveSwap, juce::Rectangle<int>(12, 441, 270, 172));
    EXPECT_EQ(EditorLayout::localPresets, juce::Rectangle<int>(12, 623, 270, 74));
    // Only the corner is pinned here, so the area's size may change; x is 12 + 270 + 10 = 292.
    EXPECT_EQ(EditorLayout::eqEditorArea.getTopLeft(), juce::Point<int>(292, 137));
    EXPECT_EQ(EditorLayout::optionsStrip, juce::Rectangle<int>(292, 441, 787, 174));
}

} // namespace
} // namespace calyra
