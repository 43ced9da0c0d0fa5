#include "app/WindowHeader.h"

#include "theme/ThemeColours.h"
#include "theme/TypefaceTable.h"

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
const juce::Rectangle<int> serialTextBox { 24, 0, 218, 55 };
const juce::Colour frameColour = themeColours::widgetBackground;
const juce::Colour headerColour = themeColours::highlightedFill;
} // namespace

juce::String WindowHeader::serialNumberLine(const char* serialNumber)
{
    if (!showsSerialNumber(serialNumber))
        return "Pedal not found.";
    return "Serial Number: " + juce::String(serialNumber);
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

void WindowHeader::paintSerialNumber(juce::Graphics& g, const char* serialNumber, juce::Colour serialTextColour)
{
    g.setFont(fontForWeight(boldWeight, serialHeight));
    if (showsSerialNumber(serialNumber)) {
        g.setColour(juce::Colours::white);
        g.fillRoundedRectangle(serialTag, cornerSize);
        g.setColour(serialTextColour);
    }
    g.drawText(serialNumberLine(serialNumber), serialTextBox, juce::Justification::centredLeft, true);
}

} // namespace calyra
