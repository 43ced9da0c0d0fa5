#include "editing/BandLatch.h"

namespace calyra {

namespace {

// Latch menu items of handle 1.
constexpr int latchGainItem = 1;
constexpr int latchQItem = 2;
constexpr int latchFrequencyItem = 3;

} // namespace

BandLatch::BandLatch(EditedRecord& editedRecord, const EditFocus& editFocus, BandHandles& bandHandles,
    EditCurves& editCurves, EditChanges& editChanges, const EditorDebugLines& editorDebugLines)
    : record(editedRecord)
    , focus(editFocus)
    , handles(bandHandles)
    , curves(editCurves)
    , changes(editChanges)
    , debugLines(editorDebugLines)
{
}

void BandLatch::latchValue(unsigned bandIndex, int itemId)
{
    if (bandIndex != 0 || itemId < latchGainItem || itemId > latchFrequencyItem)
        return;
    const EditChanges::Changes changed = record.bringEditsBack() | EditChanges::compareChanged;
    const PresetRecord& edits = record.currentRecord();
    const unsigned channel = focus.channel;
    latchedGain = itemId == latchGainItem;
    latchedQ = itemId == latchQItem;
    latchedFrequency = itemId == latchFrequencyItem;
    if (latchedGain)
        latch.setPeqGain(channel, 0, edits.peqGain(channel, 0));
    else if (latchedQ)
        latch.setPeqQ(channel, 0, edits.peqQ(channel, 0));
    else
        latch.setPeqFrequency(channel, 0, edits.peqFrequency(channel, 0));
    debugLines.line("Laatchhed val: %d\n", itemId);
    changes.notify(changed);
}

// Band 1 of the edited channel takes the latched values; what it held before
// is kept, so that the next space bar brings the edit back.
void BandLatch::showLatchedValues()
{
    editedBand1 = record.currentRecord();
    showBand1From(latch);
}

bool BandLatch::showsLatchedValues() const
{
    const PresetRecord& shown = record.currentRecord();
    const unsigned channel = focus.channel;
    return editedBand1Kept && (!latchedFrequency || shown.peqFrequency(channel, 0) == latch.peqFrequency(channel, 0))
        && (!latchedGain || shown.peqGain(channel, 0) == latch.peqGain(channel, 0))
        && (!latchedQ || shown.peqQ(channel, 0) == latch.peqQ(channel, 0));
}

void BandLatch::showEditedValues()
{
    showBand1From(editedBand1);
}

// Band 1 of the edited channel takes the latched kinds of value from `source`.
void BandLatch::showBand1From(const PresetRecord& source)
{
    const unsigned channel = focus.channel;
    if (latchedFrequency)
        handles.storeFrequency(0, source.peqFrequency(channel, 0));
    if (latchedGain)
        handles.storeGain(0, source.peqGain(channel, 0));
    if (latchedQ)
        handles.storeQ(0, source.peqQ(channel, 0));
    curves.recompute(EqKind::parametric, true);
}

void BandLatch::toggleCompare()
{
    // Nothing latched: nothing to compare with, and nothing changes.
    if (!latchedGain && !latchedQ && !latchedFrequency)
        return;
    debugLines.line("compareFlag: %d\n", compare ? 1 : 0);
    const EditChanges::Changes back = record.bringEditsBack();
    // Only band 1 latches, so only band 1 switches, whichever band is selected.
    // What band 1 shows decides the way, so an undo in between never leaves
    // the space bar pointing the wrong way.
    const bool toLatched = !showsLatchedValues();
    record.edit(
        [&] {
            if (toLatched)
                showLatchedValues();
            else
                showEditedValues();
            editedBand1Kept = true;
            compare = !toLatched;
        },
        back | EditChanges::curvesChanged | EditChanges::controlsChanged | EditChanges::compareChanged);
}

} // namespace calyra
