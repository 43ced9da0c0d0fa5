/*
 * Checks the icon font by its outlines and by the pixels it paints. The helpers draw text or a
 * button into a transparent image, then count the painted pixels or compare two images. The tests
 * use them to show that the icons are visible, differ from one another and also reach a button
 * through its look and feel.
 */
#include "theme/IconGlyphs.h"
#include "theme/FilterSymbolsLF.h"
#include "theme/IconTypeface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace calyra {
namespace {

// The image starts transparent, so any alpha found later comes from the text. The final false
// turns off the ellipsis for text that is too wide.
juce::Image drawText(const juce::String& text, const juce::Font& font)
{
    juce::Image image(juce::Image::ARGB, 64, 40, true);
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    g.setFont(font);
    g.drawText(text, image.getBounds(), juce::Justification::centred, false);
    return image;
}

int paintedPixels(const juce::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
    return count;
}

// Walks the size of the first image, so both must have the same dimensions.
bool samePixels(const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y).getARGB() != b.getPixelAt(x, y).getARGB())
                return false;
    return true;
}

TEST(IconGlyphs, EveryIconCharacterDrawsItsOwnSymbolInTheIconFont)
{
    std::vector<juce::Image> drawings;
    for (const auto character : iconGlyphs::all) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<int>(character));
        EXPECT_FALSE(iconGlyphOutline(character).isEmpty());
        drawings.push_back(drawText(iconText(character), iconFont(32.0f)));
        EXPECT_GT(paintedPixels(drawings.back()), 40);
    }
    // Compares each pair once: three drawings would give 0-1, 0-2 and 1-2.
    for (std::size_t i = 0; i < drawings.size(); ++i)
        for (std::size_t j = i + 1; j < drawings.size(); ++j)
            EXPECT_FALSE(samePixels(drawings[i], drawings[j])) << "icons " << i << " and " << j;
}

TEST(IconGlyphs, IconsStayInsideTheLineOfText)
{
    // Outlines have their baseline at y = 0 with upward negative, so the highest point allowed is
    // -ascent and the lowest is +descent.
    const float ascent = IconTypeface::shared()->getAscent();
    const float descent = IconTypeface::shared()->getDescent();
    for (const auto character : iconGlyphs::all) {
        const auto bounds = iconGlyphOutline(character).getBounds();
        EXPECT_GE(bounds.getY(), -ascent);
        EXPECT_LE(bounds.getBottom(), descent);
        EXPECT_GE(bounds.getX(), 0.0f);
        EXPECT_LE(bounds.getRight(), iconGlyphAdvance);
    }
}

TEST(IconGlyphs, OtherCharactersAreNotIcons)
{
    // A character without an icon gives an empty outline, whether it is a letter or a code outside
    // the icon set.
    EXPECT_TRUE(iconGlyphOutline('A').isEmpty());
    EXPECT_TRUE(iconGlyphOutline(0xF139).isEmpty());
}

TEST(IconTypeface, PlainWordsInTheIconFontStayLegible)
{
    EXPECT_GT(paintedPixels(drawText("Off", iconFont(18.0f))), 20);
    EXPECT_GT(iconFont(18.0f).getStringWidthFloat("Linked EQ"), 40.0f);
}

juce::Image paintButton(juce::TextButton& button)
{
    juce::Image image(juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g(image);
    button.paintEntireComponent(g, false);
    return image;
}

TEST(FilterSymbolsLF, ButtonWhoseTextIsAnIconShowsTheSymbol)
{
    FilterSymbolsLF theme;
    juce::TextButton button;
    button.setLookAndFeel(&theme);
    button.setSize(60, 28);
    // The button without text is the baseline: a difference from it must come from the symbol, as
    // size and theme stay the same.
    const auto empty = paintButton(button);

    button.setButtonText(iconText(iconGlyphs::gear));
    const auto gear = paintButton(button);
    button.setButtonText(iconText(iconGlyphs::peak));
    const auto peak = paintButton(button);
    // The button lets go of the theme before either is destroyed; the font check below asks the
    // theme directly.
    button.setLookAndFeel(nullptr);

    EXPECT_FALSE(samePixels(empty, gear));
    EXPECT_FALSE(samePixels(gear, peak));
    EXPECT_EQ(theme.getTextButtonFont(button, 28).getTypefacePtr(), IconTypeface::shared());
}

} // namespace
} // namespace calyra
