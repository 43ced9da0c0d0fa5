/*
 * Paints a rotary slider by choosing the finished frame for its position and copying that into the
 * knob's area; the angles JUCE passes go unused because the frame already has its travel drawn in.
 * Labels get a white tag with black text whatever colours they were given.
 */
#include "theme/KnobTheme.h"

#include "theme/KnobFrame.h"
#include "theme/KnobFrames.h"

#include <algorithm>

namespace calyra {

namespace {

constexpr float valueTagCornerSize = 3.0f;

}

void KnobTheme::drawRotarySlider(
    juce::Graphics& g, int x, int y, int width, int height, float, float, float, juce::Slider& slider)
{
    drawKnobFrame(g, { x, y, width, height }, knobFrameForSlider(slider));
}

// The frame keeps its own size when the knob has room for it and shrinks to
// fit otherwise, centred either way.
void KnobTheme::drawKnobFrame(juce::Graphics& g, juce::Rectangle<int> area, int frame)
{
    // An area of 100 by 40 gives a side of 40, one of 100 by 90 gives 64.
    const int side = std::min({ area.getWidth(), area.getHeight(), knobFrameSize });
    const auto target = area.withSizeKeepingCentre(side, side);
    g.drawImage(knobFrameImage(frame), target.getX(), target.getY(), target.getWidth(), target.getHeight(), 0, 0,
        knobFrameSize, knobFrameSize);
}

juce::Label* KnobTheme::createSliderTextBox(juce::Slider& slider)
{
    juce::Label* box = juce::LookAndFeel_V4::createSliderTextBox(slider);
    // The first flag is editing on a single click, the second on a double-click.
    box->setEditable(false, true);
    return box;
}

void KnobTheme::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.setColour(juce::Colours::white);
    g.fillRoundedRectangle(label.getLocalBounds().toFloat(), valueTagCornerSize);
    // During editing the label's text editor shows the text, so only the tag is painted behind it.
    if (label.isBeingEdited())
        return;

    const auto font = getLabelFont(label);
    const auto textArea = getLabelBorderSize(label).subtractedFrom(label.getLocalBounds());
    // A text area 30 high with a font of 14 allows 2 lines; one lower than the font would give 0
    // and is raised to 1.
    const int lines = std::max(1, static_cast<int>(static_cast<float>(textArea.getHeight()) / font.getHeight()));
    g.setColour(juce::Colours::black);
    g.setFont(font);
    g.drawFittedText(label.getText(), textArea, label.getJustificationType(), lines, label.getMinimumHorizontalScale());
}

} // namespace calyra
