/*
 * Sets up the shared curve plot for the vintage EQ and names it.
 */
#include "editors/Calyra_MEQPlotter.h"

namespace calyra {

Calyra_MEQPlotter::Calyra_MEQPlotter(EditingModel& editingModel)
    : EqCurvePlot(editingModel, EqKind::vintage, juce::Colour(frameArgb))
{
    setComponentID(componentId);
}

}
