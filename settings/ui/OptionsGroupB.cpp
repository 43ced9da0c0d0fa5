/*
 * Builds the channel-mode boxes, the "L" / "R" pair and the hidden routing buttons, and lays them
 * out from the panel's size. The mode boxes share the same two item ids, so code can test for
 * linked without knowing the wording. The panel starts as linked with "L" on; after that
 * OptionsStrip sets the EQ box and the channel buttons from the model and attaches the callbacks.
 */
#include "settings/ui/OptionsGroupB.h"

#include "theme/TypefaceTable.h"

#include <algorithm>

namespace calyra {

namespace {

constexpr int margin = 10;
constexpr int gap = 10;
constexpr int rowHeight = 28;
constexpr int routingRowY = 95;

// Made from its code point, so it does not depend on the encoding of the source.
const juce::String rightArrow = juce::String::charToString(static_cast<juce::juce_wchar>(0x2192));

} // namespace

OptionsGroupB::OptionsGroupB()
    : OptionsStripPanel(OptionsPanel::groupB)
{
    // Component id, linked text, independent text. The rows must keep the order of the accessors,
    // which reach the boxes by index: EQ, boost, limiter.
    const std::array<std::array<const char*, 3>, 3> modes { {
        { eqChannelModeId, "Linked EQ", "Independent EQ" },
        { boostChannelModeId, "Linked Boost", "Independent Boost" },
        { limiterChannelModeId, "Linked Limiter", "Independent Limiter" },
    } };
    for (std::size_t i = 0; i < modes.size(); ++i) {
        modeBoxes[i].setComponentID(modes[i][0]);
        modeBoxes[i].addItem(modes[i][1], linkedItemId);
        modeBoxes[i].addItem(modes[i][2], independentItemId);
        modeBoxes[i].setSelectedId(linkedItemId, juce::dontSendNotification);
        addAndMakeVisible(modeBoxes[i]);
    }

    leftChannel().setButtonText("L");
    leftChannel().setComponentID(leftChannelId);
    // The facing edges are marked as connected, so the two buttons are drawn as one joined pair.
    leftChannel().setConnectedEdges(juce::Button::ConnectedOnRight);
    leftChannel().setToggleState(true, juce::dontSendNotification);
    rightChannel().setButtonText("R");
    rightChannel().setComponentID(rightChannelId);
    rightChannel().setConnectedEdges(juce::Button::ConnectedOnLeft);
    // The chosen channel is the editor's: its owner sets which button is on.
    for (juce::TextButton& button : channelButtons) {
        // OptionsStrip::showChannels() enables them once the channels are independent.
        button.setEnabled(false);
        addAndMakeVisible(button);
    }

    routeLeftToRight().setButtonText(" L " + rightArrow + " R ");
    routeLeftToRight().setComponentID(routeLeftToRightId);
    routeRightToLeft().setButtonText(" R " + rightArrow + " L ");
    routeRightToLeft().setComponentID(routeRightToLeftId);
    swapChannels().setButtonText("Swap");
    swapChannels().setComponentID(swapChannelsId);
    for (juce::TextButton& button : routingButtons)
        addChildComponent(button);
}

void OptionsGroupB::paint(juce::Graphics& g)
{
    OptionsStripPanel::paint(g);
    drawTitle(g, "Stereo Channels", { 11, 8, getWidth(), rowHeight }, boldWeight, 18.0f);
}

void OptionsGroupB::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    // In a low panel the boxes shrink: a height of 100 gives 43.5 - 20, cut to 23. From 111 up the
    // limit of 28 holds.
    const int boxHeight = std::min(rowHeight, static_cast<int>(height / 2.3 - 20));
    const int boxWidth = width * 3 / 4 - 2 * margin;
    int boxTop = height - margin - boxHeight;
    // Stacked from the bottom up, so the last box is placed first. At height 170 the tops are 132
    // for the limiter, 94 for the boost and 56 for the EQ.
    for (auto box = modeBoxes.rbegin(); box != modeBoxes.rend(); ++box) {
        box->setBounds(margin, boxTop, boxWidth, boxHeight);
        boxTop -= boxHeight + gap;
    }

    // "L" and "R" side by side in the right 30 %, level with the EQ channel mode.
    const int channelArea = width * 3 / 10 - 2 * margin;
    // At width 254 the right part is 76 wide, so the pair starts at x 188, 8 pixels past the end
    // of the boxes.
    const int channelLeft = width - width * 3 / 10 + margin;
    const juce::Rectangle<int> eqRow = eqChannelMode().getBounds();
    // Reads the EQ box's bounds, so the boxes must be placed first. "R" takes what "L" leaves, so
    // an odd width loses no pixel.
    leftChannel().setBounds(channelLeft, eqRow.getY(), channelArea / 2, eqRow.getHeight());
    rightChannel().setBounds(
        channelLeft + channelArea / 2, eqRow.getY(), channelArea - channelArea / 2, eqRow.getHeight());

    // The 40 are two outer margins and two gaps of 10: width 254 gives buttons of 71 at x 10, 91
    // and 172.
    const int routingWidth = (width - 40) / 3;
    for (std::size_t i = 0; i < routingButtons.size(); ++i)
        routingButtons[i].setBounds(
            margin + static_cast<int>(i) * (routingWidth + margin), routingRowY, routingWidth, rowHeight);
}

} // namespace calyra
