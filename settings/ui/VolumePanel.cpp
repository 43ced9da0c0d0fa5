/*
 * Sets up one slider from given settings and lays it out above the bottom margin at a capped
 * height.
 */
#include "settings/ui/VolumePanel.h"

namespace calyra {

namespace {

constexpr int sideMargin = 10;
constexpr int bottomMargin = 10;
constexpr int tallestSlider = 130;

} // namespace

VolumePanel::VolumePanel(
    OptionsPanel panel, const SliderSettings& settings, const juce::String& sliderId, const juce::String& sliderTitle)
    : OptionsStripPanel(panel)
{
    settings.applyTo(volume);
    volume.setComponentID(sliderId);
    volume.setTitle(sliderTitle);
    addAndMakeVisible(volume);
}

void VolumePanel::resized()
{
    auto area = getLocalBounds().reduced(sideMargin, 0).withTrimmedBottom(bottomMargin);
    // A panel 100 high leaves 90, which the slider fills; one 200 high leaves 190, and the slider
    // stops at 130.
    volume.setBounds(area.removeFromBottom(std::min(area.getHeight(), tallestSlider)));
}

} // namespace calyra
