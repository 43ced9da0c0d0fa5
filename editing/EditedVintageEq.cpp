/*
 * Stores a section's frequency or gain for the edited channel and redraws the vintage curve, both
 * inside EditedRecord::edit(), so a changed value becomes an undo step and listeners hear of it
 * afterwards.
 */
#include "editing/EditedVintageEq.h"

#include "editing/KnobRange.h"

#include <cstdint>

namespace calyra {

EditedVintageEq::EditedVintageEq(EditedRecord& editedRecord, const EditFocus& editFocus, EditCurves& editCurves)
    : record(editedRecord)
    , focus(editFocus)
    , curves(editCurves)
{
}

void EditedVintageEq::setVintageFrequency(VintageSection section, double hz)
{
    record.edit(
        [&] {
            // writable() is called inside the lambda, when edit() has already brought the edits
            // back. Hertz need 16 bits, where the gain below fits in one byte.
            record.writable().setVintageFrequency(
                focus.channel, section, static_cast<std::uint16_t>(KnobRange::frequencyRange().snap(hz)));
            curves.recompute(EqKind::vintage, true);
        },
        EditChanges::curvesChanged | EditChanges::controlsChanged);
}

void EditedVintageEq::setVintageGain(VintageSection section, double gainByte)
{
    record.edit(
        [&] {
            record.writable().setVintageGain(focus.channel, section,
                static_cast<std::uint8_t>(KnobRange::byteRange(KnobRange::maxGainByte).snap(gainByte)));
            curves.recompute(EqKind::vintage, true);
        },
        EditChanges::curvesChanged | EditChanges::controlsChanged);
}

} // namespace calyra
