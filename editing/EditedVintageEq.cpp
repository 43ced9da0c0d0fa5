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

void EditedVintageEq::setVintageFrequency(unsigned section, double hz)
{
    if (section >= PresetRecord::vintageSections)
        return;
    record.edit(
        [&] {
            record.writable().setVintageFrequency(
                focus.channel, section, static_cast<std::uint16_t>(KnobRange::frequencyRange().snap(hz)));
            curves.recompute(EqKind::vintage, true);
        },
        EditChanges::curvesChanged | EditChanges::controlsChanged);
}

void EditedVintageEq::setVintageGain(unsigned section, double gainByte)
{
    if (section >= PresetRecord::vintageSections)
        return;
    record.edit(
        [&] {
            record.writable().setVintageGain(focus.channel, section,
                static_cast<std::uint8_t>(KnobRange::byteRange(KnobRange::maxGainByte).snap(gainByte)));
            curves.recompute(EqKind::vintage, true);
        },
        EditChanges::curvesChanged | EditChanges::controlsChanged);
}

} // namespace calyra
