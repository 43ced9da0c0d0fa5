/*
 * Paints the editor frames, the header bar with the product's title, and the serial number line,
 * all at fixed pixel positions. The serial line is first worded, then cut to fit, then drawn on a
 * tag that grows with it. Measuring and drawing share one font, so a width found while shortening
 * also holds on screen. The painting steps depend on their order, because later ones draw over the
 * bar and may inherit the colour set before them.
 */
#include "app/WindowHeader.h"

#include "theme/ThemeColours.h"
#include "theme/TypefaceTable.h"

#include <algorithm>

namespace calyra {

namespace {
constexpr float cornerSize = 5.0f;
constexpr float titleHeight = 26.0f;
constexpr float serialHeight = 18.0f;
// The editor area's frames reach beyond the window: only their top and left
// edges show.
const juce::Rectangle<float> upperEditorFrame { 260.0f, 60.0f, 831.0f, 515.0f };
const juce::Rectangle<float> lowerEditorFrame { 260.0f, 360.0f, 831.0f, 280.0f };
const juce::Rectangle<float> headerBar { 0.0f, 0.0f, 1088.0f, 55.0f };
const juce::Rectangle<int> productNameBox { 486, 0, 760, 55 };
const juce::Rectangle<int> productRoleBox { 574, 0, 760, 55 };
const juce::Rectangle<float> serialTag { 12.0f, 17.5f, 175.0f, 20.0f };
// The text starts at x = 24, which is the tag's left edge at 12 plus the 12 px inset. The three
// values have to move together.
const juce::Rectangle<int> serialTextBox { 24, 0, 218, 55 };
// A longer line may take the bar up to the product's name.
constexpr float widestSerialTagPx = 450.0f;
constexpr float serialTextInsetPx = 12.0f;
const juce::String ellipsis = juce::String::fromUTF8("\xe2\x80\xa6");

juce::Font serialFont()
{
    return fontForWeight(boldWeight, serialHeight);
}

// The inset is taken off both sides: 450 - 2 * 12 leaves 426 px for the text.
float widestSerialTextPx()
{
    return widestSerialTagPx - 2.0f * serialTextInsetPx;
}

// The tag never gets narrower than its resting 175 px. A text of 100 px would need 124 and gets
// 175, while one of 300 px gets 324.
juce::Rectangle<float> serialTagFor(const juce::String& line)
{
    const float textWidth = serialFont().getStringWidthFloat(line);
    return serialTag.withWidth(
        juce::jlimit(serialTag.getWidth(), widestSerialTagPx, textWidth + 2.0f * serialTextInsetPx));
}
const juce::Colour frameColour = themeColours::widgetBackground;
const juce::Colour headerColour = themeColours::highlightedFill;
} // namespace

juce::String WindowHeader::serialNumberLine(const char* serialNumber)
{
    if (!showsSerialNumber(serialNumber))
        return "Pedal not found.";
    return "Serial Number: " + juce::String(serialNumber);
}

juce::String WindowHeader::shownSerialNumberLine(const char* serialNumber)
{
    const juce::String whole = serialNumberLine(serialNumber);
    const juce::Font font = serialFont();
    if (!showsSerialNumber(serialNumber) || font.getStringWidthFloat(whole) <= widestSerialTextPx())
        return whole;
    // The prefix keeps its colon and space. Only the first match counts, so a ": " inside the name
    // itself stays part of the name.
    const juce::String prefix = whole.upToFirstOccurrenceOf(": ", true, false);
    const juce::String name = whole.substring(prefix.length());
    // Characters leave the middle of the name, one side then the other,
    // until the line fits.
    for (int kept = name.length() - 1; kept > 0; --kept) {
        // An odd count gives the extra character to the start. With 10 characters, the first try
        // keeps 9 as 5 + 4, the next 8 as 4 + 4.
        const int head = (kept + 1) / 2;
        const juce::String line
            = prefix + name.substring(0, head) + ellipsis + name.substring(name.length() - (kept - head));
        if (font.getStringWidthFloat(line) <= widestSerialTextPx())
            return line;
    }
    // Reached when not even one character fits beside the ellipsis, or when the name has a single
    // character and the loop never ran.
    return prefix + ellipsis;
}

// Uses the widest tag whatever the current text, so the area stays the same when the serial number
// changes.
juce::Rectangle<int> WindowHeader::serialNumberArea()
{
    return serialTag.withWidth(widestSerialTagPx).toNearestInt();
}

void WindowHeader::paint(juce::Graphics& g, const char* serialNumber, juce::Colour serialTextColour)
{
    paintFrames(g);
    paintTitle(g);
    paintSerialNumber(g, serialNumber, serialTextColour);
}

void WindowHeader::paintFrames(juce::Graphics& g)
{
    g.setColour(frameColour);
    g.drawRoundedRectangle(upperEditorFrame, cornerSize, 1.0f);
    g.drawRoundedRectangle(lowerEditorFrame, cornerSize, 1.0f);
    g.setColour(headerColour);
    g.fillRoundedRectangle(headerBar, cornerSize);
}

void WindowHeader::paintTitle(juce::Graphics& g)
{
    g.setColour(juce::Colours::white);
    g.setFont(fontForWeight(boldWeight, titleHeight));
    g.drawText("Velmora", productNameBox, juce::Justification::centredLeft, true);
    g.setFont(fontForWeight(lightWeight, titleHeight));
    g.drawText("Firmware Updater", productRoleBox, juce::Justification::centredLeft, true);
}

// Without a serial number no tag is drawn and no colour is set: the text then takes the white left
// by paintTitle, which therefore has to run first.
void WindowHeader::paintSerialNumber(juce::Graphics& g, const char* serialNumber, juce::Colour serialTextColour)
{
    const juce::String line = shownSerialNumberLine(serialNumber);
    g.setFont(serialFont());
    juce::Rectangle<int> textBox = serialTextBox;
    if (showsSerialNumber(serialNumber)) {
        const juce::Rectangle<float> tag = serialTagFor(line);
        g.setColour(juce::Colours::white);
        g.fillRoundedRectangle(tag, cornerSize);
        g.setColour(serialTextColour);
        // The box only grows: a 175 px tag ends at 187 and the box stays at 242, while the widest
        // tag ends at 462 and takes the box with it.
        textBox.setRight(std::max(textBox.getRight(), juce::roundToInt(tag.getRight())));
    }
    g.drawText(line, textBox, juce::Justification::centredLeft, true);
}

} // namespace calyra
