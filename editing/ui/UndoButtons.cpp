/*
 * Drives both buttons from the step names the record reports: an empty name disables a button, any
 * other name goes into its tooltip. Clicks undo or redo in the record, and showSteps reads both
 * names again after a history or record change, since one step can alter both.
 */
#include "editing/ui/UndoButtons.h"

namespace calyra {

UndoButtons::UndoButtons(EditingModel& editingModel)
    : model(editingModel)
    , subscription(editingModel, [this](EditChanges::Changes changes) {
        if ((changes & (EditChanges::historyChanged | EditChanges::recordChanged)) != 0)
            showSteps();
    })
{
    setComponentID(componentId);
    undoButton.setComponentID(undoButtonId);
    redoButton.setComponentID(redoButtonId);
    undoButton.onClick = [this] { model.record().undo(); };
    redoButton.onClick = [this] { model.record().redo(); };
    addAndMakeVisible(undoButton);
    addAndMakeVisible(redoButton);
    showSteps();
}

void UndoButtons::showSteps()
{
    const std::string undoStep = model.record().undoStepName();
    const std::string redoStep = model.record().redoStepName();
    undoButton.setEnabled(!undoStep.empty());
    redoButton.setEnabled(!redoStep.empty());
    undoButton.setTooltip(undoStep.empty() ? "Nothing to undo: no edit since the preset was read"
                                           : "Undo: " + juce::String(undoStep) + " (Ctrl+Z)");
    redoButton.setTooltip(
        redoStep.empty() ? "Nothing to redo: no edit was undone" : "Redo: " + juce::String(redoStep) + " (Ctrl+Y)");
}

void UndoButtons::resized()
{
    // Both buttons get the same width and an odd pixel goes to the gap: a width of 101 gives two
    // buttons of 47 with 7 px between them.
    const int half = (getWidth() - gapPx) / 2;
    undoButton.setBounds(0, 0, half, getHeight());
    redoButton.setBounds(getWidth() - half, 0, half, getHeight());
}

} // namespace calyra
