/*
 * A typeface that holds the icons as its own glyphs and borrows other characters from the text
 * typeface when they are first needed, so both can stand in one text.
 */
#include "theme/IconTypeface.h"

#include "theme/IconGlyphs.h"
#include "theme/TypefaceTable.h"

namespace calyra {

IconTypeface::IconTypeface(juce::Typeface::Ptr typefaceForText)
    : textTypeface(std::move(typefaceForText))
{
    // Taking over the text typeface's ascent keeps icons and letters on one baseline.
    setCharacteristics("Calyra Icons", "Regular", this->textTypeface->getAscent(), ' ');
    for (const auto character : iconGlyphs::all)
        addGlyph(character, iconGlyphOutline(character), iconGlyphAdvance);
}

juce::Typeface::Ptr IconTypeface::shared()
{
    // Built on first use and then shared, so the outlines are drawn once.
    static const juce::Typeface::Ptr typeface = new IconTypeface(typefaceForWeight(regularWeight));
    return typeface;
}

bool IconTypeface::loadGlyphIfPossible(juce::juce_wchar character)
{
    juce::Array<int> glyphNumbers;
    juce::Array<float> offsets;
    textTypeface->getGlyphPositions(juce::String::charToString(character), glyphNumbers, offsets);
    // No usable glyph there either, so nothing is added.
    if (glyphNumbers.isEmpty() || glyphNumbers.getFirst() < 0)
        return false;
    addGlyphsFromOtherTypeface(*textTypeface, character, 1);
    return true;
}

juce::Font iconFont(float height)
{
    return juce::Font(IconTypeface::shared()).withHeight(height);
}

} // namespace calyra
