#include "app/RebootBubble.h"

#include "theme/TypefaceTable.h"

namespace calyra {

namespace {

const juce::Colour background { 0xFF121212 };
constexpr float textHeight = 18.0f;
// Where the bubble points: the band of the status log and buttons.
const juce::Rectangle<int> target { 180, 270, 390, 50 };

} // namespace

RebootBubble::RebootBubble()
{
    setLookAndFeel(&theme);
    setColour(juce::BubbleComponent::backgroundColourId, background);
    text.append("Pedal rebooting...", calyra::fontForWeight(calyra::regularWeight, textHeight), juce::Colours::white);
}

RebootBubble::~RebootBubble()
{
    setLookAndFeel(nullptr);
}

void RebootBubble::showFor(int durationMs)
{
    showAt(target, text, durationMs, false, false);
}

} // namespace calyra
