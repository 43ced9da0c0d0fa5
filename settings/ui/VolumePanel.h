#pragma once

#include "settings/ui/OptionsStripPanel.h"
#include "settings/ui/PointerDragSlider.h"
#include "settings/ui/SliderSettings.h"

namespace calyra {

// A panel holding one vertical volume slider, bottom-aligned.
class VolumePanel : public OptionsStripPanel {
public:
    // `sliderTitle` names the slider for a screen reader ("Master volume").
    VolumePanel(OptionsPanel panel, const SliderSettings& settings, const juce::String& sliderId,
        const juce::String& sliderTitle);

    PointerDragSlider& slider() { return volume; }

    void resized() override;

private:
    PointerDragSlider volume;
};

} // namespace calyra
