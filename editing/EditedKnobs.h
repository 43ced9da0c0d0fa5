#pragma once

#include "editing/EditFocus.h"
#include "editing/EditedRecord.h"
#include "editing/EditedSimpleEq.h"
#include "editing/EditedVintageEq.h"
#include "editing/EditorPages.h"
#include "editing/KnobRange.h"
#include "editing/ParametricBands.h"
#include "editing/ValueText.h"
#include "eq/PresetRecord.h"

namespace calyra {

// The six band knobs under the plotter: what each stands for on the shown
// page, its range, value, label and unit, and what a turn of it edits.
class EditedKnobs {
public:
    // One of the six band knobs (knob1..knob6 are indexes 0..5).
    struct KnobSetting {
        bool visible = false;
        KnobRange range = KnobRange::byteRange(KnobRange::maxGainByte);
        int value = 0;
        const char* label = ""; // "" when the knob has no label
        KnobUnit unit = KnobUnit::gainByte;
        int defaultValue = 0; // a double-click's value: flat (BandReset)
    };

    EditedKnobs(EditedRecord& record, const EditFocus& focus, const EditorPages& pages, ParametricBands& bands,
        EditedSimpleEq& simpleEq, EditedVintageEq& vintageEq, EditChanges& editChanges);

    KnobSetting knob(unsigned knobIndex) const noexcept;
    // Knob `knobIndex` (0..5 for knob1..knob6) turned to `value`: edits what
    // that knob stands for on the shown page.
    void knobChanged(unsigned knobIndex, double value);

private:
    KnobSetting knobOf(const PresetRecord& shown, unsigned knobIndex) const noexcept;

    EditedRecord& record;
    const EditFocus& focus;
    const EditorPages& pages;
    ParametricBands& bands;
    EditedSimpleEq& simpleEq;
    EditedVintageEq& vintageEq;
    EditChanges& changes;
};

} // namespace calyra
