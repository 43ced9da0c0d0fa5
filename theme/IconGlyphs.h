#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace calyra {

// The private-use characters the program draws as filter symbols and option
// icons. A text consisting of one of them shows the symbol in the icon font.
namespace iconGlyphs {
constexpr juce::juce_wchar peak = 0xF130;
constexpr juce::juce_wchar bandOff = 0xF131;
constexpr juce::juce_wchar highPass = 0xF132;
constexpr juce::juce_wchar lowPass = 0xF133;
constexpr juce::juce_wchar bandPass = 0xF134;
constexpr juce::juce_wchar notch = 0xF135;
constexpr juce::juce_wchar tilt = 0xF136;
constexpr juce::juce_wchar highShelf = 0xF137;
constexpr juce::juce_wchar lowShelf = 0xF138;
constexpr juce::juce_wchar gear = 0xF013;
constexpr juce::juce_wchar swapArrows = 0xF07E;

constexpr std::array<juce::juce_wchar, 11> all { peak, bandOff, highPass, lowPass, bandPass, notch, tilt, highShelf,
    lowShelf, gear, swapArrows };
} // namespace iconGlyphs

// Horizontal advance of every icon, in units of the font height.
constexpr float iconGlyphAdvance = 1.2f;

// The filled outline of an icon in glyph units: font height 1, origin on the
// baseline at the left edge, y growing downwards. Empty for any other character.
juce::Path iconGlyphOutline(juce::juce_wchar character);

// The one-character text that shows an icon.
juce::String iconText(juce::juce_wchar character);

} // namespace calyra
