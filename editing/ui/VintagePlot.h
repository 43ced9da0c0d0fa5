#pragma once

#include "editing/ui/EqCurvePlot.h"

namespace calyra {

// The vintage EQ's plotter: the curves of both channels, without handles; its
// knobs are the band controls'.
class VintagePlot : public EqCurvePlot {
public:
    static constexpr const char* componentId = "vintagePlot";
    static constexpr juce::uint32 frameArgb = 0x1affffff;

    explicit VintagePlot(EditingModel& model);
};

} // namespace calyra
