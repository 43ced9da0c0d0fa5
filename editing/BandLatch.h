#pragma once

#include "editing/BandHandles.h"
#include "editing/EditChanges.h"
#include "editing/EditCurves.h"
#include "editing/EditFocus.h"
#include "editing/EditedRecord.h"
#include "editing/EditorDebugLines.h"
#include "eq/PresetRecord.h"

namespace calyra {

// The latch of band 1 and the space bar's compare: a value of band 1 is
// latched from its handle's menu, and the space bar switches band 1 between
// the latched value and the edit.
class BandLatch {
public:
    BandLatch(EditedRecord& record, const EditFocus& focus, BandHandles& handles, EditCurves& curves,
        EditChanges& editChanges, const EditorDebugLines& editorDebugLines);

    // 1 while band 1 shows the edit, 0 while it shows the latched value.
    bool compareFlag() const noexcept { return compare; }
    bool latchGain() const noexcept { return latchedGain; }
    bool latchQ() const noexcept { return latchedQ; }
    bool latchFrequency() const noexcept { return latchedFrequency; }
    const PresetRecord& latchRecord() const noexcept { return latch; }
    // The "Latch Value" menu of a handle: item 1 gain, 2 Q, 3 frequency.
    // Only band 1's handle latches.
    void latchValue(unsigned bandIndex, int itemId);
    // The space bar switches band 1 of the edited channel between the latched
    // value (flag 0) and the edit (flag 1), both ways, whichever band is
    // selected; each switch is one undo step. With nothing latched it changes
    // nothing and adds no undo step.
    void toggleCompare();

    // A band was edited by hand: the compare flag says the edit is shown.
    void bandEdited() noexcept { compare = true; }
    // A preset was read: band 1's edit kept aside belongs to the record
    // before it.
    void forgetEditedBand() noexcept { editedBand1Kept = false; }

private:
    void showLatchedValues();
    void showEditedValues();
    void showBand1From(const PresetRecord& source);
    bool showsLatchedValues() const;

    EditedRecord& record;
    const EditFocus& focus;
    BandHandles& handles;
    EditCurves& curves;
    EditChanges& changes;
    const EditorDebugLines& debugLines;
    PresetRecord latch;
    // The record as it was before the latched values replaced band 1's edit.
    PresetRecord editedBand1;
    bool editedBand1Kept = false;
    bool compare = false;
    bool latchedGain = false;
    bool latchedQ = false;
    bool latchedFrequency = false;
};

} // namespace calyra
