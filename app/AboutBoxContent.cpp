#include "app/AboutBoxContent.h"

namespace calyra {

namespace {
const juce::Rectangle<int> okBounds { 100, 20, 85, 40 };
// As much room right of the button as left of it.
const int promptWidthPx = okBounds.getRight() + okBounds.getX();
} // namespace

AboutBoxContent::AboutBoxContent(juce::Button::Listener& listener)
{
    ok.addListener(&listener);
    ok.setBounds(okBounds);
    addAndMakeVisible(ok);
    setSize(promptWidthPx, heightPx);
}

} // namespace calyra
