#pragma once

// The preset editor's model: the record being editedRecord with its undo, and one
// part for each concern the views call. No window code: the plotters, band
// controls, switchers and section buttons are thin views over one
// EditingModel.
//
// How a view uses it:
// - Build one model (it starts with the default record) and keep it as long
//   as the editor; its curves hold every response array (about 200 KB), so
//   keep it on the heap. Everything runs on the message thread.
// - changes().addListener: called after every change with the set of
//   EditChanges bits; repaint / re-read what the bits name. Set controls from
//   the model WITHOUT notification (juce::dontSendNotification), so that
//   showing the record never writes to it.
// - Forward user events, nothing else:
//     handle mouseDown        record().beginGesture(); bands().moveHandle(band, x, y)
//     handle mouseDrag        bands().moveHandle(band, x, y)   (top-left of the handle)
//     handle mouseUp          bands().moveHandle(band, x, y); record().endGesture()
//     handle menu item        latch().latchValue(band, itemId)
//     handle wheel            bands().turnWheelOnHandle(band, notches, timeMs)
//     handle double-click     bands().restoreBandDefaults(band)
//     arrow keys              bands().nudgeSelectedBand(semitones, gainDb)
//     Page Up / Page Down     bands().stepSelectedBandQ(+1 / −1)
//     band-type combo box     bands().chooseBandType(band, selectedItemIndex)
//     knob 1..6 value         knobs().knobChanged(index 0..5, value)
//     knob drag start / end   record().beginGesture() / endGesture()
//     simple model button     simpleEq().chooseSimpleModel(code)  ("Wah" is code 4)
//     EQ-mode selector        pages().chooseEqMode(selectedItemIndex)
//     section buttons         pages().clickParametricSection() / clickOtherSection()
//     space bar released      latch().toggleCompare()
//     compare button, "C"     record().toggleStoredCompare()
//     Ctrl+Z / Ctrl+Shift+Z, Ctrl+Y   record().undo() / redo()
//     "L" / "R"               channels().setEditChannel(0 / 1)  (only while independent)
//     EQ channel mode         channels().setChannelsLinked(linked)
//     a preset was read       record().loadRecord(record); record().rememberStored(record)
//     a preset was written    record().rememberStored(record)
//     plotter resized         curves().setPlotSize(width, height)
// - Draw what it holds: curves().curvePath(eq, channel) with curveStrokes(),
//   bands().handle(b), bands().bandTypeItem(b), knobs().knob(i),
//   pages().shownPage(), pages().sectionButtons(), pages().eqModeItem(),
//   simpleEq().shownSimpleModel().

#include "editing/BandHandles.h"
#include "editing/BandLatch.h"
#include "editing/EditChanges.h"
#include "editing/EditChannels.h"
#include "editing/EditCurves.h"
#include "editing/EditFocus.h"
#include "editing/EditedKnobs.h"
#include "editing/EditedRecord.h"
#include "editing/EditedSimpleEq.h"
#include "editing/EditedVintageEq.h"
#include "editing/EditorDebugLines.h"
#include "editing/EditorPages.h"
#include "editing/ParametricBands.h"

namespace calyra {

class EditingModel {
public:
    // The start-up state: the default record, a zero latch record, the left
    // channel, band 2 selected, the page of the record's mode.
    EditingModel();

    // The parts hold on to each other: the model stays where it was built.
    EditingModel(const EditingModel&) = delete;
    EditingModel& operator=(const EditingModel&) = delete;

    EditChanges& changes() noexcept { return editChanges; }
    EditorDebugLines& debugLines() noexcept { return editorDebugLines; }

    EditedRecord& record() noexcept { return editedRecord; }
    const EditedRecord& record() const noexcept { return editedRecord; }
    EditChannels& channels() noexcept { return editChannels; }
    const EditChannels& channels() const noexcept { return editChannels; }
    EditCurves& curves() noexcept { return editCurves; }
    const EditCurves& curves() const noexcept { return editCurves; }
    EditorPages& pages() noexcept { return editorPages; }
    const EditorPages& pages() const noexcept { return editorPages; }
    BandLatch& latch() noexcept { return bandLatch; }
    const BandLatch& latch() const noexcept { return bandLatch; }
    ParametricBands& bands() noexcept { return parametricBands; }
    const ParametricBands& bands() const noexcept { return parametricBands; }
    EditedSimpleEq& simpleEq() noexcept { return editedSimpleEq; }
    const EditedSimpleEq& simpleEq() const noexcept { return editedSimpleEq; }
    EditedVintageEq& vintageEq() noexcept { return editedVintageEq; }
    EditedKnobs& knobs() noexcept { return editedKnobs; }
    const EditedKnobs& knobs() const noexcept { return editedKnobs; }

private:
    // The parts follow a record that replaced the shown one.
    void followRecord(bool afterRead);

    EditChanges editChanges;
    EditorDebugLines editorDebugLines;
    EditFocus editFocus;
    EditedRecord editedRecord { editChanges };
    BandHandles bandHandles { editedRecord, editFocus };
    EditCurves editCurves { editedRecord, editFocus, bandHandles, editChanges };
    EditChannels editChannels { editedRecord, editFocus, bandHandles, editCurves, editChanges };
    EditorPages editorPages { editedRecord, editCurves, editChanges };
    BandLatch bandLatch { editedRecord, editFocus, bandHandles, editCurves, editChanges, editorDebugLines };
    ParametricBands parametricBands { editedRecord, editFocus, bandHandles, editCurves, editorPages, bandLatch,
        editChanges, editorDebugLines };
    EditedSimpleEq editedSimpleEq { editedRecord, editFocus, editCurves, editChanges };
    EditedVintageEq editedVintageEq { editedRecord, editFocus, editCurves };
    EditedKnobs editedKnobs { editedRecord, editFocus, editorPages, parametricBands, editedSimpleEq, editedVintageEq,
        editChanges };
};

} // namespace calyra
