#pragma once

#include "editing/EditChanges.h"
#include "editing/EditCurves.h"
#include "editing/EditFocus.h"
#include "editing/EditedRecord.h"

namespace calyra {

// The simple EQ as the hand edits it: its model buttons and its three knobs
// on the edited channel.
class EditedSimpleEq {
public:
    EditedSimpleEq(EditedRecord& record, const EditFocus& focus, EditCurves& curves, EditChanges& editChanges);

    // A model button: codes 0, 1, 2, 3, 5, 6 store the model; 4 ("Wah") is
    // shown chosen but changes nothing.
    void chooseSimpleModel(unsigned code);
    // The model button shown chosen.
    unsigned shownSimpleModel() const noexcept { return simpleModelButton; }
    // A knob of the edited channel (0..100).
    void setSimpleKnob(SimpleKnob knob, double position);

    // A record replaced the shown one: its model is shown chosen.
    void followRecord();

private:
    EditedRecord& record;
    const EditFocus& focus;
    EditCurves& curves;
    EditChanges& changes;
    unsigned simpleModelButton = 0;
};

} // namespace calyra
