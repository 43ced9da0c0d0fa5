/*
 * Checks the fonts, colours and painted shapes of three look-and-feel classes. Fonts and colours
 * are asked of a theme directly, while shapes are painted into transparent images and probed at
 * single pixels. The chosen points tell a filled middle from a rounded corner or a missing
 * outline.
 */
#include "theme/FilterSymbolsLF.h"
#include "theme/IconTypeface.h"
#include "theme/RebootBubbleTheme.h"
#include "theme/ThemeColours.h"
#include "theme/TypefaceTable.h"
#include "theme/WindowTheme.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <gtest/gtest.h>

namespace calyra {
namespace {

// Compares typeface pointers, not names, so typefaceForWeight has to hand out the same shared
// object on each call.
void expectFont(const juce::Font& font, TextWeight weight, float height)
{
    EXPECT_EQ(font.getTypefacePtr(), typefaceForWeight(weight));
    EXPECT_FLOAT_EQ(font.getHeight(), height);
}

TEST(WindowTheme, FontsComeFromTheTypefaceTable)
{
    WindowTheme theme;
    juce::TextButton button;
    {
        // The two cases pin the font height on either side of 18: a button 28 high gets 18, and
        // one 12 high gets 12.
        SCOPED_TRACE("tall button");
        expectFont(theme.getTextButtonFont(button, 28), boldWeight, 18.0f);
    }
    {
        SCOPED_TRACE("short button");
        expectFont(theme.getTextButtonFont(button, 12), boldWeight, 12.0f);
    }
    juce::ComboBox box;
    expectFont(theme.getComboBoxFont(box), regularWeight, 18.0f);
    expectFont(theme.getPopupMenuFont(), regularWeight, 18.0f);
    expectFont(theme.getAlertWindowTitleFont(), boldWeight, 18.0f);
    expectFont(theme.getAlertWindowMessageFont(), regularWeight, 18.0f);
    EXPECT_FLOAT_EQ(theme.getAlertWindowFont().getHeight(), 14.0f);
    EXPECT_EQ(theme.getAlertWindowButtonHeight(), 40);
    // This font names no typeface, so the theme has to supply its default.
    EXPECT_EQ(theme.getTypefaceForFont(juce::Font(16.0f)), typefaceForWeight(regularWeight))
        << "the regular weight is the default typeface";
}

TEST(WindowTheme, DarkSchemeWithTheOrangeAccent)
{
    WindowTheme theme;
    EXPECT_TRUE(theme.getCurrentColourScheme() == darkColourScheme());
    EXPECT_EQ(theme.findColour(juce::ResizableWindow::backgroundColourId), juce::Colour(0xFF121212));
    EXPECT_EQ(theme.findColour(juce::Slider::thumbColourId), juce::Colour(0xFFFE9C33));
    EXPECT_EQ(theme.findColour(juce::TextButton::buttonColourId), juce::Colour(0xFF2C2C2C));
    // Alpha 0 makes the outline invisible whatever its other components are.
    EXPECT_EQ(theme.findColour(juce::TextEditor::outlineColourId).getAlpha(), 0);
}

juce::Image paint(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    return image;
}

TEST(WindowTheme, TextEditorHasADarkRoundedBackgroundAndNoOutline)
{
    WindowTheme theme;
    juce::TextEditor editor;
    editor.setLookAndFeel(&theme);
    editor.setSize(100, 40);

    // The corner pixel is transparent only if the shape is rounded, while (50, 0) lies midway
    // along the top edge, where an outline would show as another colour.
    const auto rounded = paint(editor);
    EXPECT_EQ(rounded.getPixelAt(0, 0).getAlpha(), 0) << "rounded corner";
    EXPECT_EQ(rounded.getPixelAt(50, 20).getARGB(), 0xFF2C2C2Cu);
    EXPECT_EQ(rounded.getPixelAt(50, 0).getARGB(), 0xFF2C2C2Cu) << "no outline along the edge";

    // The editor keeps the same theme object, so the next paint picks up the new shape and the
    // corner is filled.
    theme.setTextEditorShape(WindowTheme::TextEditorShape::rectangle);
    EXPECT_EQ(paint(editor).getPixelAt(0, 0).getARGB(), 0xFF2C2C2Cu);
    editor.setLookAndFeel(nullptr);
}

TEST(WindowTheme, ButtonKeepsItsColourAndDarkensOrLightensOnlyWhenTouched)
{
    WindowTheme theme;
    const juce::Colour royalBlue(0xFF4169E1);
    juce::TextButton button;
    button.setSize(80, 30);
    juce::Image image(juce::Image::ARGB, 80, 30, true);

    // JUCE's stock look fades disabled buttons, so this state would reveal a changed alpha. The
    // two flags passed below are highlighted and pressed.
    button.setEnabled(false);
    {
        juce::Graphics g(image);
        theme.drawButtonBackground(g, button, royalBlue, false, false);
    }
    EXPECT_EQ(image.getPixelAt(40, 15), royalBlue) << "disabled buttons are not faded";
    {
        // The pressed button is painted over the first drawing; both colours are opaque, so
        // nothing of the earlier one shows in the middle. Each Graphics lives in its own block, so
        // drawing has ended before the pixels are read.
        juce::Graphics g(image);
        theme.drawButtonBackground(g, button, royalBlue, false, true);
    }
    // contrasting(0.2f) blends a little black or white into the colour, whichever stands out more
    // against it.
    EXPECT_EQ(image.getPixelAt(40, 15), royalBlue.contrasting(0.2f));
}

TEST(FilterSymbolsLF, WritesButtonsCombosAndMenusInTheIconFontOnTheDarkScheme)
{
    FilterSymbolsLF theme;
    juce::TextButton button;
    juce::ComboBox box;
    // The loop holds all three kinds of text to one shared typeface at one height.
    for (const auto& font :
        { theme.getTextButtonFont(button, 28), theme.getComboBoxFont(box), theme.getPopupMenuFont() }) {
        EXPECT_EQ(font.getTypefacePtr(), IconTypeface::shared());
        EXPECT_FLOAT_EQ(font.getHeight(), 18.0f);
    }
    EXPECT_TRUE(theme.getCurrentColourScheme() == darkColourScheme());
    EXPECT_EQ(theme.findColour(juce::Label::textWhenEditingColourId), juce::Colour(0xFF121212));
}

TEST(RebootBubbleTheme, BoldTextAndAPlainFilledBubble)
{
    RebootBubbleTheme theme;
    // A plain font that asks for no style still comes out bold in this theme.
    EXPECT_EQ(theme.getTypefaceForFont(juce::Font(18.0f)), typefaceForWeight(boldWeight));

    juce::BubbleMessageComponent bubble;
    bubble.setColour(juce::BubbleComponent::backgroundColourId, juce::Colour(0xFF121212));
    juce::Image image(juce::Image::ARGB, 200, 60, true);
    {
        juce::Graphics g(image);
        // The tip is at (100, 0) and the body spans x 10 to 190 and y 10 to 50. So (100, 30) is
        // its centre, (100, 5) lies in the gap an arrow would cross, and (10, 10) is the body's
        // own corner, empty only when rounded.
        theme.drawBubble(g, bubble, { 100.0f, 0.0f }, { 10.0f, 10.0f, 180.0f, 40.0f });
    }
    EXPECT_EQ(image.getPixelAt(100, 30).getARGB(), 0xFF121212u);
    EXPECT_EQ(image.getPixelAt(100, 5).getAlpha(), 0) << "no arrow towards the tip";
    EXPECT_EQ(image.getPixelAt(10, 10).getAlpha(), 0) << "rounded corner";
}

} // namespace
} // namespace calyra
