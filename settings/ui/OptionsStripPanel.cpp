#include "settings/ui/OptionsStripPanel.h"

namespace calyra {

namespace {

const juce::Colour panelFace { 0xff222222 };
constexpr float panelCorner = 4.0f;
// A text a little wider than its box is narrowed rather than cut.
constexpr float narrowestScale = 0.7f;

} // namespace

OptionsStripPanel::OptionsStripPanel(OptionsPanel panel)
    : slots(acceptedCallbackIds(panel))
{
}

void OptionsStripPanel::paint(juce::Graphics& g)
{
    g.setColour(panelFace);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), panelCorner);
}

void OptionsStripPanel::drawTitle(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box,
    TextWeight weight, float heightPx, juce::Justification justification)
{
    g.setColour(findColour(juce::Label::textColourId));
    g.setFont(fontForWeight(weight, heightPx));
    g.drawFittedText(text, box, justification, 1, narrowestScale);
}

} // namespace calyra
