#include "theme/RebootBubbleTheme.h"

#include "theme/ThemeColours.h"
#include "theme/TypefaceTable.h"

namespace calyra {

namespace {

const juce::Rectangle<float> bubbleMaximumArea { 0.0f, 0.0f, 1000.0f, 130.0f };
constexpr float bubbleCornerSize = 5.0f;
constexpr float noArrow = 0.0f;
constexpr float rimThickness = 2.0f;

} // namespace

RebootBubbleTheme::RebootBubbleTheme()
{
    setDefaultSansSerifTypeface(typefaceForWeight(boldWeight));
    setColour(juce::BubbleComponent::outlineColourId, themeColours::highlightedFill);
}

void RebootBubbleTheme::drawBubble(
    juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip, const juce::Rectangle<float>& body)
{
    juce::Path shape;
    shape.addBubble(body, bubbleMaximumArea, tip, bubbleCornerSize, noArrow);
    g.setColour(bubble.findColour(juce::BubbleComponent::backgroundColourId));
    g.fillPath(shape);

    // The rim lies inside the body, so the bubble keeps its size, and follows
    // the body alone: the arrow, of no width, gets no line towards the tip.
    g.setColour(bubble.findColour(juce::BubbleComponent::outlineColourId));
    g.drawRoundedRectangle(body.reduced(rimThickness / 2.0f), bubbleCornerSize, rimThickness);
}

} // namespace calyra
