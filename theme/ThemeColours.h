#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The dark palette shared by the program's themes.
namespace themeColours {
inline const juce::Colour windowBackground { 0xFF121212 };
inline const juce::Colour widgetBackground { 0xFF2C2C2C };
inline const juce::Colour menuBackground { 0xFF2C2C2C };
inline const juce::Colour outline { 0x00282828 };
inline const juce::Colour defaultText { 0xD9FFFFFF };
inline const juce::Colour defaultFill { 0xFFD8D8D8 };
inline const juce::Colour highlightedText { 0xD9FFFFFF };
// The orange accent 0xFFFE992C toned down to a saturation of 0.8.
inline const juce::Colour highlightedFill { 0xFFFE9C33 };
inline const juce::Colour menuText { 0xD9FFFFFF };
} // namespace themeColours

juce::LookAndFeel_V4::ColourScheme darkColourScheme();

} // namespace calyra
