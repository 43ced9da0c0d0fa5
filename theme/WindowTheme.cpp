/*
 * Gives ordinary windows their look: the constructor sets colours and the default typeface, and
 * JUCE calls the overrides while it lays out and paints buttons, alerts, text editors, menus and
 * combo boxes. The shape of text editors is the one setting that can change later, and it is read
 * at each paint. Focus outlines need two steps: outlineKeyboardFocus marks the controls below a
 * root, and JUCE then asks createFocusOutlineForComponent for the outline of a marked control.
 */
#include "theme/WindowTheme.h"

#include "theme/ThemeColours.h"
#include "theme/TypefaceTable.h"

#include <algorithm>

namespace calyra {

namespace {

constexpr float buttonCornerSize = 6.0f;
constexpr float textEditorCornerSize = 5.0f;
constexpr float largestButtonTextHeight = 18.0f;
constexpr float menuTextHeight = 18.0f;
constexpr float alertTextHeight = 18.0f;
constexpr float alertSmallTextHeight = 14.0f;
constexpr int alertButtonHeight = 40;
constexpr float alertCornerSize = 4.0f;
// The alert window's layout keeps this column left of the text for the icon.
constexpr int alertIconColumnWidth = 80;
constexpr int alertIconSize = 48;
constexpr int alertIconLeft = 16;
constexpr int alertTextTop = 30;

// Pressed is tested first because a button held down is normally hovered as well, and the stronger
// contrast must win.
juce::Colour pressedOrHoveredColour(juce::Colour base, bool highlighted, bool down)
{
    if (down)
        return base.contrasting(0.2f);
    if (highlighted)
        return base.contrasting(0.05f);
    return base;
}

} // namespace

WindowTheme::WindowTheme()
{
    // The scheme has to come first: applying it sets JUCE's stock colour ids again and would
    // overwrite the program's own colours.
    setColourScheme(darkColourScheme());
    setProgramColours();
    setDefaultSansSerifTypeface(typefaceForWeight(regularWeight));
}

void WindowTheme::setProgramColours()
{
    using namespace themeColours;
    setColour(juce::Slider::thumbColourId, highlightedFill);
    setColour(juce::Slider::trackColourId, highlightedFill);
    setColour(juce::Slider::backgroundColourId, windowBackground);
    setColour(juce::AlertWindow::backgroundColourId, windowBackground);
    setColour(juce::Label::textWhenEditingColourId, windowBackground);
    setColour(juce::TextButton::textColourOnId, menuText);
    setColour(juce::TextButton::buttonColourId, widgetBackground);
    // The palette's outline colour has an alpha of 0, so these three borders are not visible.
    setColour(juce::AlertWindow::outlineColourId, outline);
    setColour(juce::Label::outlineColourId, outline);
    setColour(juce::TextEditor::outlineColourId, outline);
}

// Buttons keep their given colour whatever their focus or enablement; a side
// joined to a neighbouring button gets square corners.
void WindowTheme::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
    bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Half a pixel off each side puts the one-pixel outline on whole pixels inside the button's
    // bounds.
    const auto bounds = button.getLocalBounds().toFloat().reduced(0.5f, 0.5f);
    const bool flatLeft = button.isConnectedOnLeft();
    const bool flatRight = button.isConnectedOnRight();
    const bool flatTop = button.isConnectedOnTop();
    const bool flatBottom = button.isConnectedOnBottom();

    juce::Path shape;
    // The flags stand for top left, top right, bottom left and bottom right. A corner is round
    // only if neither of its two sides is joined, so a button joined on its right has both right
    // corners square.
    shape.addRoundedRectangle(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), buttonCornerSize,
        buttonCornerSize, !(flatLeft || flatTop), !(flatRight || flatTop), !(flatLeft || flatBottom),
        !(flatRight || flatBottom));

    g.setColour(pressedOrHoveredColour(backgroundColour, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown));
    g.fillPath(shape);
    g.setColour(button.findColour(juce::ComboBox::outlineColourId));
    g.strokePath(shape, juce::PathStrokeType(1.0f));
}

juce::Font WindowTheme::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return fontForWeight(boldWeight, std::min(static_cast<float>(buttonHeight), largestButtonTextHeight));
}

int WindowTheme::getAlertWindowButtonHeight()
{
    return alertButtonHeight;
}

void WindowTheme::drawAlertBox(
    juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&, juce::TextLayout& textLayout)
{
    // The outline is drawn before the clip region shrinks by a pixel, which would otherwise cut it
    // off. Half of its 2-pixel line falls inside the window, and the fill below starts just within
    // that half.
    g.setColour(alert.findColour(juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle(alert.getLocalBounds().toFloat(), alertCornerSize, 2.0f);
    const juce::Rectangle<int> bounds = alert.getLocalBounds().reduced(1);
    g.reduceClipRegion(bounds);
    g.setColour(alert.findColour(juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle(bounds.toFloat(), alertCornerSize);

    int iconSpaceUsed = 0;
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon) {
        // The icon keeps 30 pixels free above and below: an inner height of 90 leaves 30 for it,
        // 108 or more the full 48, and 60 or less nothing rather than a negative size.
        const int size = std::max(0, std::min(alertIconSize, bounds.getHeight() - 2 * alertTextTop));
        drawAlertIcon(g, alert.getAlertType(), juce::Rectangle<int>(alertIconLeft, alertTextTop, size, size).toFloat());
        // The text shifts by the whole column even when the icon has shrunk; at its largest the
        // icon ends at 16 + 48 = 64.
        iconSpaceUsed = alertIconColumnWidth;
    }

    g.setColour(alert.findColour(juce::AlertWindow::textColourId));
    // The height leaves out the button row and 20 pixels more, so a change of the button height
    // carries over to the text.
    const juce::Rectangle<int> textBounds(bounds.getX() + iconSpaceUsed, alertTextTop, bounds.getWidth(),
        bounds.getHeight() - getAlertWindowButtonHeight() - 20);
    textLayout.draw(g, textBounds.toFloat());
}

// A triangle with "!" for a warning, a disc with "i" or "?" otherwise, the
// sign cut out of the shape, in the accent colour.
void WindowTheme::drawAlertIcon(juce::Graphics& g, juce::MessageBoxIconType type, juce::Rectangle<float> area)
{
    juce::Path icon;
    juce::juce_wchar sign = '?';
    if (type == juce::MessageBoxIconType::WarningIcon) {
        sign = '!';
        icon.addTriangle(
            area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(), area.getBottom());
        // Rounding comes before the sign is added, so that it affects the triangle alone.
        icon = icon.createPathWithRoundedCorners(5.0f);
    } else {
        if (type == juce::MessageBoxIconType::InfoIcon)
            sign = 'i';
        icon.addEllipse(area);
    }
    juce::GlyphArrangement glyphs;
    // In a 48-pixel icon the sign is 33.6 high and centred in the lower nine tenths, which start
    // 4.8 below the top.
    glyphs.addFittedText(juce::Font(area.getHeight() * 0.7f, juce::Font::bold), juce::String::charToString(sign),
        area.getX(), area.getY() + area.getHeight() * 0.1f, area.getWidth(), area.getHeight() * 0.9f,
        juce::Justification::centred, 1);
    glyphs.createPath(icon);
    // With even-odd filling the sign, lying within the shape in the same path, counts as outside,
    // and the alert's background shows through it.
    icon.setUsingNonZeroWinding(false);
    g.setColour(themeColours::highlightedFill);
    g.fillPath(icon);
}

juce::Font WindowTheme::getAlertWindowTitleFont()
{
    return fontForWeight(boldWeight, alertTextHeight);
}

juce::Font WindowTheme::getAlertWindowMessageFont()
{
    return fontForWeight(regularWeight, alertTextHeight);
}

juce::Font WindowTheme::getAlertWindowFont()
{
    return juce::Font(alertSmallTextHeight);
}

void WindowTheme::fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    g.setColour(themeColours::widgetBackground);
    const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    if (textEditorShape == TextEditorShape::rectangle)
        g.fillRect(area);
    else
        g.fillRoundedRectangle(area, textEditorCornerSize);
}

// Editors carry no frame: their rounded fill already sets them off the window.
void WindowTheme::drawTextEditorOutline(juce::Graphics&, int, int, juce::TextEditor&) { }

juce::Font WindowTheme::getPopupMenuFont()
{
    return fontForWeight(regularWeight, menuTextHeight);
}

juce::Font WindowTheme::getComboBoxFont(juce::ComboBox&)
{
    return fontForWeight(regularWeight, menuTextHeight);
}

std::unique_ptr<juce::FocusOutline> WindowTheme::createFocusOutlineForComponent(juce::Component&)
{
    struct AroundTheControl final : juce::FocusOutline::OutlineWindowProperties {
        juce::Rectangle<int> getOutlineBounds(juce::Component& control) override
        {
            // The outline is a window of its own, placed in screen coordinates: a control of 100
            // by 30 gets one of 106 by 36.
            return control.getScreenBounds().expanded(focusOutlineGapPx);
        }
        void drawOutline(juce::Graphics& g, int width, int height) override
        {
            g.setColour(themeColours::highlightedFill);
            // Drawing 1 pixel in keeps the whole 2-pixel line inside that window and leaves 1
            // pixel of the gap between line and control.
            g.drawRoundedRectangle(
                juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)).reduced(1.0f),
                buttonCornerSize + 1.0f, 2.0f);
        }
    };
    return std::make_unique<juce::FocusOutline>(std::make_unique<AroundTheControl>());
}

void WindowTheme::outlineKeyboardFocus(juce::Component& root)
{
    for (juce::Component* child : root.getChildren()) {
        // The flag follows what the control wants at the time of the call, and is cleared where it
        // wants no focus. Controls added or changed later need another call, and the root itself
        // is left alone.
        child->setHasFocusOutline(child->getWantsKeyboardFocus());
        outlineKeyboardFocus(*child);
    }
}

} // namespace calyra
