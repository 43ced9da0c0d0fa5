/*
 * Sets up the shared VolumePanel with a vertical slider that can only cut, since 0 dB is its top.
 */
#include "settings/ui/InputVol.h"

namespace calyra {

InputVol::InputVol()
    : VolumePanel(OptionsPanel::inputVol,
        SliderSettings { juce::Slider::LinearVertical, -10.0, 0.0, 0.1, " dB", 0.0, juce::Slider::TextBoxBelow },
        sliderId, "Input volume")
{
}

} // namespace calyra
