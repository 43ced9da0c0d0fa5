/*
 * Turns model buttons and knob moves of the simple EQ into record edits. Each edit stores the
 * value and redraws inside EditedRecord::edit(), which turns a real change into an undo step. The
 * chosen button is kept apart from the record, because one code can be shown without being stored.
 */
#include "editing/EditedSimpleEq.h"

#include "editing/KnobRange.h"
#include "eq/ToneStack.h"

#include <cstdint>

namespace calyra {

EditedSimpleEq::EditedSimpleEq(
    EditedRecord& editedRecord, const EditFocus& editFocus, EditCurves& editCurves, EditChanges& editChanges)
    : record(editedRecord)
    , focus(editFocus)
    , curves(editCurves)
    , changes(editChanges)
{
}

// This also takes back a wah button, which the record never received from here.
void EditedSimpleEq::followRecord()
{
    simpleModelButton = record.currentRecord().simpleType();
}

void EditedSimpleEq::chooseSimpleModel(unsigned code)
{
    if (code == PresetRecord::wah) {
        simpleModelButton = code;
        changes.notify(EditChanges::controlsChanged);
        return;
    }
    if (!tonestack::hasModel(code))
        return;
    simpleModelButton = code;
    record.edit(
        [&] {
            // Choosing the model already stored redraws it but adds no undo step, as edit() finds
            // the record unchanged.
            record.writable().setSimpleType(code);
            // The chosen model is drawn from the knob bytes the record holds
            // now, not from the values it had when it was last chosen.
            curves.designSimpleModel(code);
            curves.recompute(EqKind::simple, true);
        },
        EditChanges::curvesChanged | EditChanges::controlsChanged);
}

void EditedSimpleEq::setSimpleKnob(SimpleKnob knob, double position)
{
    record.edit(
        [&] {
            // The position is snapped before it is narrowed to the record's byte.
            record.writable().setSimpleKnob(
                focus.channel, knob, static_cast<std::uint8_t>(KnobRange::simpleRange().snap(position)));
            curves.simpleKnobsMoved();
            curves.recompute(EqKind::simple, true);
        },
        EditChanges::curvesChanged | EditChanges::controlsChanged);
}

} // namespace calyra
