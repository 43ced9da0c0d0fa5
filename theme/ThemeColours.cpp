/*
 * Packs the shared palette into a JUCE colour scheme.
 */
#include "theme/ThemeColours.h"

namespace calyra {

juce::LookAndFeel_V4::ColourScheme darkColourScheme()
{
    using namespace themeColours;
    // The nine colours are taken by position, so their order matters.
    return { windowBackground, widgetBackground, menuBackground, outline, defaultText, defaultFill, highlightedText,
        highlightedFill, menuText };
}

} // namespace calyra
