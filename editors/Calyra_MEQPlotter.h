#pragma once

#include "editors/EqCurvePlot.h"

namespace calyra {

// The vintage EQ's plotter: the curves of both channels, without handles; its
// knobs are the band controls'.
class Calyra_MEQPlotter : public EqCurvePlot {
public:
    static constexpr const char* componentId = "meqPlotter";
    static constexpr juce::uint32 frameArgb = 0x1affffff;

    explicit Calyra_MEQPlotter(EditingModel& model);
};

}
