/*
 * Sizes button text at four fifths of the button's height up to 16: a height of 15 gives 12, and
 * 20 or more gives 16.
 */
#include "theme/UpdatePanelTheme.h"

#include <algorithm>

namespace calyra {

juce::Font UpdatePanelTheme::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return juce::Font(std::min(0.8f * static_cast<float>(buttonHeight), 16.0f));
}

} // namespace calyra
