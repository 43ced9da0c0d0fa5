#include "editing/ui/EqEditorArea.h"

#include <initializer_list>

namespace calyra {

EqEditorArea::EqEditorArea(EditingModel& editingModel)
    : model(editingModel)
    , peqPlotter(editingModel)
    , seqPlotter(editingModel)
    , meqPlotter(editingModel)
    , pFilterSwitcher(editingModel)
    , sFilterSwitcher(editingModel)
    , bandControls(editingModel)
    , subscription(editingModel, [this](EditChanges::Changes changes) {
        if ((changes & (EditChanges::pageChanged | EditChanges::recordChanged)) != 0)
            showPage();
    })
{
    setComponentID(componentId);
    for (juce::Component* page : std::initializer_list<juce::Component*> {
             &peqPlotter, &seqPlotter, &meqPlotter, &pFilterSwitcher, &sFilterSwitcher })
        addChildComponent(page);
    addAndMakeVisible(bandControls);
    showPage();
    setSize(preferredWidth, preferredHeight);
}

void EqEditorArea::showPage()
{
    const EqKind page = model.pages().shownPage();
    peqPlotter.setVisible(page == EqKind::parametric);
    pFilterSwitcher.setVisible(page == EqKind::parametric);
    seqPlotter.setVisible(page == EqKind::simple);
    sFilterSwitcher.setVisible(page == EqKind::simple);
    meqPlotter.setVisible(page == EqKind::vintage);
}

void EqEditorArea::resized()
{
    const juce::Rectangle<int> plot(0, 0, plotWidth, plotHeight);
    for (EqCurvePlot* plotter : std::initializer_list<EqCurvePlot*> { &peqPlotter, &seqPlotter, &meqPlotter })
        plotter->setBounds(plot);
    const int barY = plot.getBottom() + gap;
    pFilterSwitcher.setBounds(0, barY, plotWidth, switcherHeight);
    sFilterSwitcher.setBounds(modelBarIndent, barY, plotWidth, switcherHeight);
    bandControls.setBounds(plot.getRight() + gap, 0, bandControlsWidth, getHeight());
}

} // namespace calyra
