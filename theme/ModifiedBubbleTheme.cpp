/*
 * Paints bubbles as a filled rounded box in the bubble's own background colour, with the bold
 * weight as the default typeface.
 */
#include "theme/ModifiedBubbleTheme.h"

#include "theme/TypefaceTable.h"

namespace calyra {

namespace {

const juce::Rectangle<float> bubbleMaximumArea { 0.0f, 0.0f, 1000.0f, 130.0f };
constexpr float bubbleCornerSize = 5.0f;
// With a base of no width the arrow encloses no area, so the fill shows the box alone.
constexpr float noArrow = 0.0f;

}

ModifiedBubbleTheme::ModifiedBubbleTheme()
{
    setDefaultSansSerifTypeface(typefaceForWeight(boldWeight));
}

void ModifiedBubbleTheme::drawBubble(juce::Graphics& g, juce::BubbleComponent& bubble,
                                     const juce::Point<float>& tip, const juce::Rectangle<float>& body)
{
    juce::Path shape;
    shape.addBubble(body, bubbleMaximumArea, tip, bubbleCornerSize, noArrow);
    g.setColour(bubble.findColour(juce::BubbleComponent::backgroundColourId));
    g.fillPath(shape);
}

}
