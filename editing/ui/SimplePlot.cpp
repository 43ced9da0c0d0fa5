/*
 * Sets up the shared curve plot with the simple EQ's kind and frame colour.
 */
#include "editing/ui/SimplePlot.h"

namespace calyra {

SimplePlot::SimplePlot(EditingModel& editingModel)
    : EqCurvePlot(editingModel, EqKind::simple, juce::Colour(frameArgb))
{
    setComponentID(componentId);
}

} // namespace calyra
