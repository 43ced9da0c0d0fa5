/*
 * Combines a painted status display with two visible enable buttons. The constructor sets up every
 * control, but adds the mode box and the sliders hidden; other classes reach them all through the
 * accessors to attach their callbacks. paint() draws the panel face, the title lines and two
 * headings, each with a state pill. The positions are constants, except that a pill and its word
 * move right when the measured heading would run into them.
 */
#include "settings/ui/OptionsGroupA.h"

#include "settings/ui/SliderSettings.h"
#include "theme/IconGlyphs.h"
#include "theme/TypefaceTable.h"

#include <algorithm>
#include <cmath>

namespace calyra {

namespace {

constexpr int rowHeight = 28;
constexpr int textLeft = 11;

constexpr float headingHeightPx = 18.0f;

// A state word in a rounded pill after a bold heading. The pill keeps its
// place unless the heading's typeface runs into it; then it moves right by
// as much, with `pillGapPx` between them.
struct StatePill {
    const char* heading;
    // The constants give it width 0; paint() widens it to the panel's width before drawing.
    juce::Rectangle<int> headingBox;
    juce::Rectangle<float> bounds;
    const char* word;
    juce::Rectangle<int> wordBox;
    juce::Colour fill;
};

constexpr float pillCorner = 8.0f;
constexpr float pillGapPx = 5.0f;
const StatePill expanderPill { "Stereo Expander", { textLeft, 8, 0, rowHeight }, { 125.0f, 15.0f, 47.0f, 16.0f },
    "active", { 130, 8, 37, rowHeight }, juce::Colour(0xff4169e1) };
const StatePill limiterPill { "Limiter", { textLeft, 84, 0, rowHeight }, { 65.0f, 91.0f, 60.0f, 16.0f }, "inactive",
    { 72, 84, 47, rowHeight }, juce::Colour(0xff2c2c2c) };

// A heading at x 11 that measures 120 pixels ends at 131 and needs the pill at 136; a pill at 125
// then moves by 11. At 100 pixels the heading needs only 116, and the pill stays.
float shiftAfterHeadingPx(const StatePill& pill)
{
    // Has to measure with the weight and height that paint() draws the heading in, or the gap
    // comes out wrong.
    const float headingRightPx = static_cast<float>(pill.headingBox.getX())
        + fontForWeight(boldWeight, headingHeightPx).getStringWidthFloat(pill.heading);
    return std::max(0.0f, headingRightPx + pillGapPx - pill.bounds.getX());
}

const juce::Rectangle<int> expanderEnableBounds { 180, 8, 37, 28 };
const juce::Rectangle<int> limiterEnableBounds { 180, 82, 37, 28 };

} // namespace

OptionsGroupA::OptionsGroupA()
    : OptionsStripPanel(OptionsPanel::groupA)
{
    for (auto& [button, id] :
        { std::pair { &enableButtons[0], expanderEnableId }, std::pair { &enableButtons[1], limiterEnableId } }) {
        // The text is an icon character, so the buttons need a look whose typeface has it;
        // OptionsStrip::setSymbolLookAndFeel() passes one in.
        button->setButtonText(iconText(iconGlyphs::gear));
        button->setClickingTogglesState(true);
        button->setComponentID(id);
        addAndMakeVisible(*button);
    }

    // Item ids start at 1 because JUCE uses 0 for "nothing selected".
    modeBox.addItem("Off", 1);
    modeBox.addItem("Haas Delay", 2);
    modeBox.addItem("Dimensional Expansion", 3);
    modeBox.setSelectedId(1, juce::dontSendNotification);
    modeBox.setComponentID(expanderModeId);
    // Hidden, like the sliders below, and without bounds in resized(): to show one of them, give
    // it a place there as well.
    addChildComponent(modeBox);

    SliderSettings { juce::Slider::LinearHorizontal, 0.0, 10.0, 0.5, " ms", 5.0, juce::Slider::TextBoxRight }.applyTo(
        delay);
    SliderSettings { juce::Slider::LinearVertical, 0.0, 9.0, 0.5, " dB", 0.0, juce::Slider::TextBoxBelow }.applyTo(
        inputGain);
    SliderSettings { juce::Slider::LinearVertical, 0.0, 9.0, 0.5, " dB", 0.0, juce::Slider::TextBoxBelow }.applyTo(
        threshold);
    SliderSettings { juce::Slider::LinearVertical, 0.1, 1.2, 0.1, " ms", 0.1, juce::Slider::TextBoxBelow }.applyTo(
        attack);
    for (auto& [slider, id] : { std::pair { &delay, expanderDelayId }, std::pair { &inputGain, limiterInputGainId },
             std::pair { &threshold, limiterThresholdId }, std::pair { &attack, limiterAttackId } }) {
        slider->setComponentID(id);
        addChildComponent(*slider);
    }
}

void OptionsGroupA::paint(juce::Graphics& g)
{
    // The base class fills the panel face, so it has to come before any text.
    OptionsStripPanel::paint(g);
    const int width = getWidth();
    const int halfWidth = width / 2;

    drawTitle(g, "Dimensional expansion: 31%", { textLeft, 36, width, rowHeight }, regularWeight, 17.0f);
    drawTitle(g, "Input gain: +3 dB", { textLeft, 112, halfWidth, rowHeight }, regularWeight, 17.0f);
    drawTitle(g, "Threshold: 0 dB", { textLeft, 140, halfWidth, rowHeight }, regularWeight, 17.0f);
    // The right column: in a panel 226 wide it starts at x 125, just past the left titles' boxes,
    // which end at 124.
    drawTitle(g, "Attack: 1.2 ms", { halfWidth + 12, 112, width, rowHeight }, regularWeight, 17.0f);

    for (const StatePill& pill : { expanderPill, limiterPill }) {
        drawTitle(g, pill.heading, pill.headingBox.withWidth(width), boldWeight, headingHeightPx);
        const float shiftPx = shiftAfterHeadingPx(pill);
        g.setColour(pill.fill);
        g.fillRoundedRectangle(pill.bounds.translated(shiftPx, 0.0f), pillCorner);
        // The word's box is in whole pixels, so the shift is rounded up: at 10.3 the pill moves by
        // 10.3 and the word by 11, never less than its pill.
        drawTitle(g, pill.word, pill.wordBox.translated(static_cast<int>(std::ceil(shiftPx)), 0), regularWeight,
            headingHeightPx, juce::Justification::centredRight);
    }
}

void OptionsGroupA::resized()
{
    expanderEnable().setBounds(expanderEnableBounds);
    limiterEnable().setBounds(limiterEnableBounds);
}

} // namespace calyra
