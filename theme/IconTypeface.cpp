#include "theme/IconTypeface.h"

#include "theme/IconGlyphs.h"
#include "theme/TypefaceTable.h"

namespace calyra {

IconTypeface::IconTypeface(juce::Typeface::Ptr textTypeface)
    : textTypeface(std::move(textTypeface))
{
    setCharacteristics("Calyra Icons", "Regular", this->textTypeface->getAscent(), ' ');
    for (const auto character : iconGlyphs::all)
        addGlyph(character, iconGlyphOutline(character), iconGlyphAdvance);
}

juce::Typeface::Ptr IconTypeface::shared()
{
    static const juce::Typeface::Ptr typeface = new IconTypeface(typefaceForWeight(regularWeight));
    return typeface;
}

bool IconTypeface::loadGlyphIfPossible(juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    textTypeface->getGlyphPositions(juce::String::charToString(character), glyphs, offsets);
    if (glyphs.isEmpty() || glyphs.getFirst() < 0)
        return false;
    addGlyphsFromOtherTypeface(*textTypeface, character, 1);
    return true;
}

juce::Font iconFont(float height)
{
    return juce::Font(IconTypeface::shared()).withHeight(height);
}

}
