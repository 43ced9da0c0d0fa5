/*
 * Keeps one draggable handle per parametric band in step with the editing model. The constructor
 * creates and binds the handles; their callbacks go to the model, while control or record changes
 * and a resize lead to showHandles(), which places them from the model's state.
 */
#include "editors/Calyra_PEQPlotter.h"

namespace calyra {

Calyra_PEQPlotter::Calyra_PEQPlotter(EditingModel& editingModel)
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
        // Added hidden; showHandles() decides the visibility from the model's state.
        addChildComponent(*handles[band]);
        bindHandle(band);
    }
    // Has to follow the loop, because it dereferences every handle.
    showHandles();
}

Calyra_PEQPlotter::~Calyra_PEQPlotter() = default;

juce::String Calyra_PEQPlotter::handleId(unsigned bandIndex)
{
    return "handle" + juce::String(bandIndex + 1);
}

void Calyra_PEQPlotter::bindHandle(unsigned band)
{
    XYPadHandle& pad = *handles[band];
    pad.onGestureStart = [this] { model.beginGesture(); };
    // The band is captured by value, since the callback runs after bindHandle() has returned.
    pad.onMove = [this, band](int x, int y) { model.moveHandle(band, x, y); };
    pad.onGestureEnd = [this] { model.endGesture(); };
    pad.onMenuResult = [this, band](int itemId) { model.latchValue(band, itemId); };
}

void Calyra_PEQPlotter::resized()
{
    EqCurvePlot::resized();
    showHandles();
}

bool Calyra_PEQPlotter::keyPressed(const juce::KeyPress&)
{
    // An unconsumed key goes on to the parent component.
    return false;
}

void Calyra_PEQPlotter::showHandles()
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
