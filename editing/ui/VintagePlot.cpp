/*
 * Sets up the shared curve plot with the vintage EQ's kind and frame colour.
 */
#include "editing/ui/VintagePlot.h"

namespace calyra {

VintagePlot::VintagePlot(EditingModel& editingModel)
    : EqCurvePlot(editingModel, EqKind::vintage, juce::Colour(frameArgb))
{
    setComponentID(componentId);
}

} // namespace calyra
