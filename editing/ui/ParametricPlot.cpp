#include "editing/ui/ParametricPlot.h"

namespace calyra {

ParametricPlot::ParametricPlot(EditingModel& editingModel)
    : EqCurvePlot(editingModel, EqKind::parametric, juce::Colour(frameArgb))
    , handleSubscription(editingModel, [this](EditingModel::Changes changes) {
        if ((changes & (EditingModel::controlsChanged | EditingModel::recordChanged)) != 0)
            showHandles();
    })
{
    setComponentID(componentId);
    for (unsigned band = 0; band < handles.size(); ++band) {
        handles[band] = std::make_unique<XYPadHandle>(juce::String(band + 1), juce::Colour(handleArgb));
        handles[band]->setComponentID(handleId(band));
        addChildComponent(*handles[band]);
        bindHandle(band);
    }
    showHandles();
}

ParametricPlot::~ParametricPlot() = default;

juce::String ParametricPlot::handleId(unsigned bandIndex)
{
    return "handle" + juce::String(bandIndex + 1);
}

void ParametricPlot::bindHandle(unsigned band)
{
    XYPadHandle& pad = *handles[band];
    pad.onGestureStart = [this] { model.beginGesture(); };
    pad.onMove = [this, band](int x, int y) { model.moveHandle(band, x, y); };
    pad.onGestureEnd = [this] { model.endGesture(); };
    pad.onMenuResult = [this, band](int itemId) { model.latchValue(band, itemId); };
}

void ParametricPlot::resized()
{
    EqCurvePlot::resized();
    showHandles();
}

bool ParametricPlot::keyPressed(const juce::KeyPress&)
{
    return false;
}

void ParametricPlot::showHandles()
{
    for (unsigned band = 0; band < handles.size(); ++band) {
        const auto state = model.handle(band);
        XYPadHandle& pad = *handles[band];
        pad.setTopLeftPosition(state.x, state.y);
        pad.setSelected(state.selected);
        pad.setVisible(state.visible);
    }
}

}
