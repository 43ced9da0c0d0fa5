#include "editing/BandLatch.h"

namespace calyra {

namespace {

// Latch menu items of handle 1.
constexpr int latchGainItem = 1;
constexpr int latchQItem = 2;
constexpr int latchFrequencyItem = 3;

// The one band that latches.
constexpr Band band1 = Band::at<0>();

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
    const Channel channel = focus.channel;
    latchedGain = itemId == latchGainItem;
    latchedQ = itemId == latchQItem;
    latchedFrequency = itemId == latchFrequencyItem;
    if (latchedGain)
        latch.setPeqGain(channel, band1, edits.peqGain(channel, band1));
    else if (latchedQ)
        latch.setPeqQ(channel, band1, edits.peqQ(channel, band1));
    else
        latch.setPeqFrequency(channel, band1, edits.peqFrequency(channel, band1));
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
    const Channel channel = focus.channel;
    return editedBand1Kept
        && (!latchedFrequency || shown.peqFrequency(channel, band1) == latch.peqFrequency(channel, band1))
        && (!latchedGain || shown.peqGain(channel, band1) == latch.peqGain(channel, band1))
        && (!latchedQ || shown.peqQ(channel, band1) == latch.peqQ(channel, band1));
}

void BandLatch::showEditedValues()
{
    showBand1From(editedBand1);
}

// Band 1 of the edited channel takes the latched kinds of value from `source`.
void BandLatch::showBand1From(const PresetRecord& source)
{
    const Channel channel = focus.channel;
    if (latchedFrequency)
        handles.storeFrequency(band1, source.peqFrequency(channel, band1));
    if (latchedGain)
        handles.storeGain(band1, source.peqGain(channel, band1));
    if (latchedQ)
        handles.storeQ(band1, source.peqQ(channel, band1));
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
