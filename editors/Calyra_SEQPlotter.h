#pragma once

#include "editors/EqCurvePlot.h"

namespace calyra {

// The simple (tone-stack) EQ's plotter: the curves of both channels, without
// handles; its knobs are the band controls'.
class Calyra_SEQPlotter : public EqCurvePlot {
public:
    static constexpr const char* componentId = "seqPlotter";
    static constexpr juce::uint32 frameArgb = 0x1affffff;

    explicit Calyra_SEQPlotter(EditingModel& model);
};

}
