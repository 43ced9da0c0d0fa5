/*
 * Judges legibility from drawn pixels: components are rendered into images and the colours found
 * there are compared by contrast ratio. One test draws the bubble alone on the window's background
 * colour; the other makes QuitGuard show its refusal box and counts the pixels that differ from
 * the background.
 */
#include "app/QuitGuard.h"
#include "app/RebootBubble.h"
#include "tests/app/WindowTestSupport.h"
#include "tests/support/ContrastRatio.h"
#include "theme/ThemeColours.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

bool isWindowBackground(juce::Colour colour)
{
    // Equal colours have a ratio of 1.0; the margin up to 1.1 lets slight shade differences still
    // count as background.
    return test::contrastRatio(colour, themeColours::windowBackground) < 1.1;
}

TEST(RebootBubbleLook, StandsOutFromTheWindowAndKeepsItsTextReadable)
{
    RebootBubble bubble;
    const juce::Rectangle<float> body { 10.0f, 10.0f, 280.0f, 60.0f };
    juce::Image picture(juce::Image::RGB, 300, 100, true);
    {
        juce::Graphics g(picture);
        g.fillAll(themeColours::windowBackground);
        bubble.getLookAndFeel().drawBubble(g, bubble, { 150.0f, 95.0f }, body);
    }
    // The body spans x 10 to 290 and y 10 to 70, so (11, 40) lies just inside its left edge at mid
    // height and (150, 40) at its centre.
    const juce::Colour edge = picture.getPixelAt(11, 40);
    const juce::Colour inside = picture.getPixelAt(150, 40);
    EXPECT_GE(test::contrastRatio(edge, themeColours::windowBackground), 3.0) << edge.toDisplayString(true);
    EXPECT_GE(test::contrastRatio(juce::Colours::white, inside), 4.5) << inside.toDisplayString(true);
}

class GoBackBox : public test::WindowTest {
protected:
    test::AbsentPedal absent;
};

// The information icon of the "Go back" box is drawn whole inside the box.
TEST_F(GoBackBox, ShowsItsIconWhole)
{
    openWindow(absent);
    // The modal progress window is what makes requestQuit refuse and show the box; without it the
    // quit would go ahead.
    window->progressWindow().show("Firmware Update");
    QuitGuard::requestQuit(*window, [] {});
    juce::AlertWindow* box = nullptr;
    ASSERT_TRUE(test::pumpUntil(
        [&] {
            for (int index = 0; index < juce::TopLevelWindow::getNumTopLevelWindows(); ++index)
                if (auto* shown = dynamic_cast<juce::AlertWindow*>(juce::TopLevelWindow::getTopLevelWindow(index));
                    shown != nullptr && shown->getAlertType() == juce::MessageBoxIconType::InfoIcon)
                    box = shown;
            return box != nullptr;
        },
        2000));

    // Inside the corners' rounding: the box's left and top edges, and the
    // column beside the text that holds the icon.
    const juce::Image picture = box->createComponentSnapshot(box->getLocalBounds());
    constexpr int edgePx = 3;
    constexpr int cornerPx = 6;
    constexpr int iconColumnWidthPx = 80;
    int iconPixelsOnTheEdges = 0;
    int iconPixels = 0;
    // The rows within 6 pixels of the top and bottom are left out, so that the rounded corners are
    // not counted as parts of the icon.
    for (int y = cornerPx; y < picture.getHeight() - cornerPx; ++y) {
        iconPixelsOnTheEdges += isWindowBackground(picture.getPixelAt(edgePx, y)) ? 0 : 1;
        for (int x = cornerPx; x < iconColumnWidthPx; ++x)
            iconPixels += isWindowBackground(picture.getPixelAt(x, y)) ? 0 : 1;
    }
    for (int x = cornerPx; x < iconColumnWidthPx; ++x)
        iconPixelsOnTheEdges += isWindowBackground(picture.getPixelAt(x, edgePx)) ? 0 : 1;
    EXPECT_EQ(iconPixelsOnTheEdges, 0);
    // An icon that was not drawn at all would also leave the edges clear, so some of its pixels
    // have to be found.
    EXPECT_GT(iconPixels, 0);
}

} // namespace
} // namespace calyra
