#pragma once

#include "editing/EditCurves.h"
#include "editing/EditFocus.h"
#include "editing/EditedRecord.h"

namespace calyra {

// The vintage EQ as the hand edits it: the frequency and gain of its three
// sections on the edited channel.
class EditedVintageEq {
public:
    EditedVintageEq(EditedRecord& record, const EditFocus& focus, EditCurves& curves);

    // A section of the edited channel.
    void setVintageFrequency(VintageSection section, double hz);
    void setVintageGain(VintageSection section, double gainByte);

private:
    EditedRecord& record;
    const EditFocus& focus;
    EditCurves& curves;
};

} // namespace calyra
