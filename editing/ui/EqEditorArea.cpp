/*
 * Builds the parts of all pages once, on one shared editing model, and switches pages by
 * visibility alone. The subscription calls showPage when the page or record changes, while the
 * knobs stay visible throughout. Messages from the parametric plot and the knobs both leave
 * through sayValue.
 */
#include "editing/ui/EqEditorArea.h"

#include <initializer_list>

namespace calyra {

EqEditorArea::EqEditorArea(EditingModel& editingModel)
    : model(editingModel)
    , parametricPlot(editingModel)
    , simplePlot(editingModel)
    , vintagePlot(editingModel)
    , bandTypeBoxes(editingModel)
    , simpleModelBar(editingModel)
    , bandKnobs(editingModel)
    , subscription(editingModel, [this](EditChanges::Changes changes) {
        if ((changes & (EditChanges::pageChanged | EditChanges::recordChanged)) != 0)
            showPage();
    })
{
    setComponentID(componentId);
    // addChildComponent leaves these hidden until showPage picks the ones to show.
    for (juce::Component* page : std::initializer_list<juce::Component*> {
             &parametricPlot, &simplePlot, &vintagePlot, &bandTypeBoxes, &simpleModelBar })
        addChildComponent(page);
    addAndMakeVisible(bandKnobs);
    // sayValue looks up onValueSaid when a message arrives, so the owner can set it after
    // construction.
    parametricPlot.onValueSaid = [this](const std::string& message) { sayValue(message); };
    bandKnobs.onValueSaid = [this](const std::string& message) { sayValue(message); };
    showPage();
    // Setting the size triggers resized, which places the children, so they must exist by now.
    setSize(preferredWidth, preferredHeight);
}

void EqEditorArea::sayValue(const std::string& message)
{
    if (onValueSaid)
        onValueSaid(message);
}

void EqEditorArea::showPage()
{
    const EqKind page = model.pages().shownPage();
    parametricPlot.setVisible(page == EqKind::parametric);
    bandTypeBoxes.setVisible(page == EqKind::parametric);
    simplePlot.setVisible(page == EqKind::simple);
    simpleModelBar.setVisible(page == EqKind::simple);
    vintagePlot.setVisible(page == EqKind::vintage);
}

void EqEditorArea::resized()
{
    // Bounds come from constants, not from the current size; just the height of the knobs panel
    // follows the component.
    const juce::Rectangle<int> plot(0, 0, plotWidth, plotHeight);
    for (EqCurvePlot* plotter : std::initializer_list<EqCurvePlot*> { &parametricPlot, &simplePlot, &vintagePlot })
        plotter->setBounds(plot);
    const int barY = plot.getBottom() + gap;
    bandTypeBoxes.setBounds(0, barY, plotWidth, barHeight);
    simpleModelBar.setBounds(modelBarIndent, barY, plotWidth, barHeight);
    bandKnobs.setBounds(plot.getRight() + gap, 0, bandKnobsWidth, getHeight());
}

} // namespace calyra
