/*
 * Sets up the shared VolumePanel with a vertical slider that cuts or boosts by equal amounts
 * around 0 dB.
 */
#include "settings/ui/MasterVol.h"

namespace calyra {

MasterVol::MasterVol()
    : VolumePanel(OptionsPanel::masterVol,
        SliderSettings { juce::Slider::LinearVertical, -9.0, 9.0, 0.5, " dB", 0.0, juce::Slider::TextBoxBelow },
        sliderId, "Master volume")
{
}

} // namespace calyra
