/*
 * Sets up the shared curve plot for the simple EQ and names it.
 */
#include "editors/Calyra_SEQPlotter.h"

namespace calyra {

Calyra_SEQPlotter::Calyra_SEQPlotter(EditingModel& editingModel)
    : EqCurvePlot(editingModel, EqKind::simple, juce::Colour(frameArgb))
{
    setComponentID(componentId);
}

}
