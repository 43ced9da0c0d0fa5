#pragma once

#include "settings/ui/OptionsStripPanel.h"
#include "settings/ui/PointerDragSlider.h"
#include "settings/ui/SliderSettings.h"

namespace calyra {

// A panel holding one vertical volume slider, bottom-aligned.
class VolumePanel : public OptionsStripPanel {
public:
    VolumePanel(OptionsPanel panel, const SliderSettings& settings, const juce::String& sliderId);

    PointerDragSlider& slider() { return volume; }

    void resized() override;

private:
    PointerDragSlider volume;
};

} // namespace calyra
