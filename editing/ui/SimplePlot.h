#pragma once

#include "editing/ui/EqCurvePlot.h"

namespace calyra {

// The simple (tone-stack) EQ's plotter: the curves of both channels, without
// handles; its knobs are the band controls'.
class SimplePlot : public EqCurvePlot {
public:
    static constexpr const char* componentId = "simplePlot";
    static constexpr juce::uint32 frameArgb = 0x1affffff;

    explicit SimplePlot(EditingModel& model);
};

} // namespace calyra
