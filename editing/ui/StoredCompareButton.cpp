/*
 * Shows the record's compare state as a button. A click asks the record to toggle the compare, and
 * showState reads the state again after a record or compare change, so the button also follows
 * changes made elsewhere.
 */
#include "editing/ui/StoredCompareButton.h"

namespace calyra {

StoredCompareButton::StoredCompareButton(EditingModel& editingModel)
    : model(editingModel)
    , subscription(editingModel, [this](EditChanges::Changes changes) {
        if ((changes & (EditChanges::recordChanged | EditChanges::compareChanged)) != 0)
            showState();
    })
{
    setComponentID(componentId);
    onClick = [this] { model.record().toggleStoredCompare(); };
    showState();
}

void StoredCompareButton::showState()
{
    using Compare = EditedRecord::StoredCompare;
    const Compare compare = model.record().storedCompare();
    const bool storedShown = compare == Compare::showsStored;
    // Enabled in the two states between which a click can switch. It has to stay enabled while the
    // stored preset is shown, or no click could bring the edits back.
    setEnabled(compare == Compare::showsEdits || storedShown);
    setToggleState(storedShown, juce::dontSendNotification);
    setButtonText(storedShown ? backText : compareText);
    // Each state sets its own tooltip, so none is left over from the state before.
    switch (compare) {
    case Compare::nothingStored:
        setTooltip("Nothing to compare with: no preset has been read from the pedal");
        break;
    case Compare::noEdits:
        setTooltip("Nothing to compare: the edits are what the pedal stores");
        break;
    case Compare::showsEdits:
        setTooltip("Show the preset as the pedal stores it; the edits are kept (C)");
        break;
    case Compare::showsStored:
        setTooltip("Showing the preset as the pedal stores it: show the edits again (C); an edit brings them back "
                   "first");
        break;
    }
}

} // namespace calyra
