/*
 * Checks how a value becomes one of the 256 knob frames, 0 to 255, and that the theme paints that
 * frame. The first tests give numbers straight to knobFrameIndex, the next go through a slider
 * with its range and skew. The last ones compare images pixel by pixel with knobFrameImage.
 */
#include "theme/KnobFrame.h"
#include "theme/KnobFrames.h"
#include "theme/KnobTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cmath>

namespace calyra {
namespace {

struct FrameCase {
    double value;
    double minimum;
    double maximum;
    int frame;
};

// Halfway gives 0.5 * 255 = 127.5, so frame 128, and 1e-6 already leaves frame 0. The rows built
// from n / 255 land on a whole frame, where a tiny floating-point excess must not push the result
// up to the next one.
TEST(KnobFrame, FrameIsTheRangeProportionTimes255RoundedUp)
{
    const FrameCase cases[] = {
        { 0.0, 0.0, 1.0, 0 },
        { 1.0, 0.0, 1.0, 255 },
        { 1.0 / 255.0, 0.0, 1.0, 1 },
        { 0.5, 0.0, 1.0, 128 },
        { 1e-6, 0.0, 1.0, 1 },
        { -12.0, -12.0, 12.0, 0 },
        { 12.0, -12.0, 12.0, 255 },
        { 0.0, -12.0, 12.0, 128 },
        { -12.0 + 24.0 / 255.0, -12.0, 12.0, 1 },
        { 20.0 + 19980.0 / 255.0, 20.0, 20000.0, 1 },
        { 20.0 + 2.0 * 19980.0 / 255.0, 20.0, 20000.0, 2 },
        { 0.1 + 1.1 / 255.0, 0.1, 1.2, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in [" << c.minimum << ", " << c.maximum << "]");
        EXPECT_EQ(knobFrameIndex(c.value, c.minimum, c.maximum), c.frame);
    }
}

// The range from 3 to 3 has no width to divide by, and NaN fails ordinary comparisons, so a plain
// clamp may let it through; both must give frame 0.
TEST(KnobFrame, OutOfRangeValuesAndEmptyRangesStayOnTheStrip)
{
    EXPECT_EQ(knobFrameIndex(-5.0, 0.0, 1.0), 0);
    EXPECT_EQ(knobFrameIndex(5.0, 0.0, 1.0), 255);
    EXPECT_EQ(knobFrameIndex(3.0, 3.0, 3.0), 0);
    EXPECT_EQ(knobFrameIndex(std::nan(""), 0.0, 1.0), 0);
}

TEST(KnobFrame, SkewedKnobTurnsWithItsTravelNotItsValue)
{
    juce::Slider frequency(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    frequency.setRange(20.0, 20000.0);
    frequency.setSkewFactor(0.2);
    // With skew 0.2, half the travel is 0.5^5 = 0.03125 of the range, a value of about 644. Judged
    // by value that would be frame 8; judged by travel it is 128.
    frequency.setValue(frequency.proportionOfLengthToValue(0.5), juce::dontSendNotification);
    EXPECT_EQ(knobFrameForSlider(frequency), 128);

    juce::Slider gain(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    gain.setRange(-12.0, 12.0);
    gain.setValue(-12.0 + 24.0 / 255.0, juce::dontSendNotification);
    EXPECT_EQ(knobFrameForSlider(gain), 1);
}

TEST(KnobFrames, EachIs64By64WithTheKnobInItsMiddle)
{
    for (const int frame : { 0, 255 }) {
        SCOPED_TRACE(frame);
        const juce::Image image = knobFrameImage(frame);
        EXPECT_EQ(image.getWidth(), 64);
        EXPECT_EQ(image.getHeight(), 64);
        EXPECT_GT(image.getPixelAt(32, 32).getAlpha(), 0) << "the frame shows a knob";
        EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0) << "outside the knob stays transparent";
    }
}

bool sameFramePixels(const juce::Image& drawn, int frame)
{
    const juce::Image expected = knobFrameImage(frame);
    for (int y = 0; y < knobFrameSize; ++y)
        for (int x = 0; x < knobFrameSize; ++x)
            if (drawn.getPixelAt(x, y).getARGB() != expected.getPixelAt(x, y).getARGB())
                return false;
    return true;
}

juce::Image drawKnob(KnobTheme& theme, juce::Slider& knob)
{
    juce::Image drawn(juce::Image::ARGB, knobFrameSize, knobFrameSize, true);
    juce::Graphics g(drawn);
    // The position and both angles are passed as zero, so the right frame can only come from the
    // slider itself.
    theme.drawRotarySlider(g, 0, 0, knobFrameSize, knobFrameSize, 0.0f, 0.0f, 0.0f, knob);
    return drawn;
}

TEST(KnobTheme, KnobShowsTheFrameOfItsValue)
{
    KnobTheme theme;
    juce::Slider knob(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    // With this range the value equals the frame number, since value / 255 * 255 gives it back.
    knob.setRange(0.0, 255.0);

    for (const int frame : { 0, 1, 128, 255 }) {
        SCOPED_TRACE(frame);
        knob.setValue(frame, juce::dontSendNotification);
        EXPECT_TRUE(sameFramePixels(drawKnob(theme, knob), frame));
    }
    // The knob still stands at 255 here, so this shows that the comparison can tell two frames
    // apart.
    EXPECT_FALSE(sameFramePixels(drawKnob(theme, knob), 0));
}

} // namespace
} // namespace calyra
