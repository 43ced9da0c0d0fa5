#pragma once

#include "editing/EditChanges.h"
#include "editing/EditHistory.h"
#include "eq/PresetRecord.h"

#include <functional>
#include <string>

namespace calyra {

// The record the editors show, with its undo and the whole-preset compare:
// the edits, or for a while the preset as the pedal stores it with the edits
// kept aside. Every edit goes through edit(), which first brings the edits
// back, so the hand always changes the edits, never the stored preset.
class EditedRecord {
public:
    // Where the whole-preset compare stands: nothing to compare before a
    // preset was read or written, nor while the edits are what the pedal
    // stores; otherwise the editors show the edits or the stored preset.
    enum class StoredCompare { nothingStored, noEdits, showsEdits, showsStored };
    // Called after another record took the shown one's place, before the
    // listeners hear of it: `afterRead` when a preset was read, false after
    // an undo, a redo or a switch of the compare.
    using ReplacedHandler = std::function<void(bool afterRead)>;

    explicit EditedRecord(EditChanges& editChanges);

    // The one who brings the curves, pages and controls in line with a
    // record that replaced the shown one.
    void onReplaced(ReplacedHandler handler);

    // The record the editors show: the edits, or the stored preset while the
    // compare shows it.
    const PresetRecord& currentRecord() const noexcept { return shown; }
    // The edits, whichever record the editors show: what is written, kept
    // and marked unsaved.
    const PresetRecord& editedRecord() const noexcept { return storedShown ? editsAside : shown; }
    // A preset was read: shows `preset` exactly as it is (nothing is written
    // to it), and starts a new undo history.
    void loadRecord(const PresetRecord& preset);

    // ---- the whole-preset compare -----------------------------------------
    // The preset as the pedal stores it, as last read from it or written to
    // it. The pedal plays only what is written, so this is what the compare
    // shows. A new one brings the edits back into the editors.
    void rememberStored(const PresetRecord& onPedal);
    StoredCompare storedCompare() const noexcept;
    // Switches the editors between the edits and the stored preset, both
    // ways; the edits are kept aside, never changed. False, and nothing
    // changes, when there is nothing to compare.
    bool toggleStoredCompare();

    // ---- undo -------------------------------------------------------------
    // A gesture (a handle drag, a knob turn) is one undo step.
    void beginGesture();
    void endGesture();
    bool canUndo() const noexcept { return history.canUndo(); }
    bool canRedo() const noexcept { return history.canRedo(); }
    bool undo();
    bool redo();
    // What an undo or a redo would change ("band 2 gain"); empty when there
    // is nothing to undo or redo.
    std::string undoStepName() const;
    std::string redoStepName() const;

    // ---- for the editor's parts -------------------------------------------
    // The record the parts write into: the shown one, which is the edits
    // once bringEditsBack() or edit() has run.
    PresetRecord& writable() noexcept { return shown; }
    // Runs `apply` (which stores into the record and recomputes) on the
    // edits and makes it one undo step when the record changed; the
    // listeners hear `changed` with what that added.
    template <typename Apply> void edit(Apply&& apply, EditChanges::Changes changed);
    // An undo step made by hand: `before` is the record the change replaced.
    void addUndoStep(const PresetRecord& before);
    // The edits back in the editors if the stored preset is shown; the
    // changes that makes, for the caller to notify.
    EditChanges::Changes bringEditsBack();

private:
    void replaced(bool afterRead);

    EditChanges& changes;
    ReplacedHandler replacedHandler;
    PresetRecord shown = PresetRecord::withDefaults();
    PresetRecord stored;
    bool storedKnown = false;
    PresetRecord editsAside; // the edits while the stored preset is shown
    bool storedShown = false;
    EditHistory history;
};

template <typename Apply> void EditedRecord::edit(Apply&& apply, EditChanges::Changes changed)
{
    changed |= bringEditsBack();
    const PresetRecord before = shown;
    apply();
    if (shown != before) {
        history.recordChange(before);
        changed |= EditChanges::recordChanged | EditChanges::historyChanged;
    }
    changes.notify(changed);
}

} // namespace calyra
