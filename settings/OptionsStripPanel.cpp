/*
 * Gives the strip's panels a common rounded background and title drawing, and stores at
 * construction the callback ids accepted for the given panel.
 */
#include "settings/OptionsStripPanel.h"

#include "theme/TypefaceTable.h"

namespace calyra {

namespace {

const juce::Colour panelFace { 0xff222222 };
constexpr float panelCorner = 4.0f;

}

OptionsStripPanel::OptionsStripPanel(OptionsPanel panel)
    : slots(acceptedCallbackIds(panel))
{
}

void OptionsStripPanel::paint(juce::Graphics& g)
{
    g.setColour(panelFace);
    // The pixels outside the rounded corners are left unpainted here.
    g.fillRoundedRectangle(getLocalBounds().toFloat(), panelCorner);
}

void OptionsStripPanel::drawTitle(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, int weight,
    float heightPx, juce::Justification justification)
{
    g.setColour(findColour(juce::Label::textColourId));
    g.setFont(fontForWeight(weight, heightPx));
    // The final true shortens a title that is too wide with an ellipsis.
    g.drawText(text, box, justification, true);
}

} // namespace calyra
