/*
 * Applies the dark colour scheme with three colours of its own, and answers JUCE's font queries
 * with the icon font at one fixed height, whatever the control's size.
 */
#include "theme/FilterSymbolsLF.h"

#include "theme/IconTypeface.h"
#include "theme/ThemeColours.h"

namespace calyra {

namespace {

constexpr float symbolHeight = 18.0f;

}

FilterSymbolsLF::FilterSymbolsLF()
{
    // Has to come first: setting a scheme resets the colours, which would undo the ones below.
    setColourScheme(darkColourScheme());
    setColour(juce::Label::outlineColourId, themeColours::outline);
    setColour(juce::TextEditor::outlineColourId, themeColours::outline);
    setColour(juce::Label::textWhenEditingColourId, themeColours::windowBackground);
}

juce::Font FilterSymbolsLF::getTextButtonFont(juce::TextButton&, int)
{
    return iconFont(symbolHeight);
}

juce::Font FilterSymbolsLF::getPopupMenuFont()
{
    return iconFont(symbolHeight);
}

juce::Font FilterSymbolsLF::getComboBoxFont(juce::ComboBox&)
{
    return iconFont(symbolHeight);
}

} // namespace calyra
