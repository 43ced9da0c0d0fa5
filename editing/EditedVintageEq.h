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

    // Section 0 low, 1 mid, 2 high of the edited channel.
    void setVintageFrequency(unsigned section, double hz);
    void setVintageGain(unsigned section, double gainByte);

private:
    EditedRecord& record;
    const EditFocus& focus;
    EditCurves& curves;
};

} // namespace calyra
