/*
 * Keeps the record on show and swaps it for a read preset, the stored preset, the edits or an undo
 * state. Each swap changes the record first, then runs the replaced handler, and only then
 * notifies, so listeners find pages and curves already in line. bringEditsBack() does not notify;
 * it returns the change bits, which its caller must pass on.
 */
#include "editing/EditedRecord.h"

#include "editing/EditStepName.h"

#include <utility>

namespace calyra {

EditedRecord::EditedRecord(EditChanges& editChanges)
    : changes(editChanges)
{
}

void EditedRecord::onReplaced(ReplacedHandler handler)
{
    replacedHandler = std::move(handler);
}

void EditedRecord::replaced(bool afterRead)
{
    if (replacedHandler)
        replacedHandler(afterRead);
}

void EditedRecord::loadRecord(const PresetRecord& preset)
{
    // The edits set aside are dropped, not brought back, because the read preset takes their place
    // as well.
    storedShown = false;
    shown = preset;
    history.clear();
    replaced(true);
    changes.notify(EditChanges::all);
}

// ---------------------------------------------------------------- the whole-preset compare

void EditedRecord::rememberStored(const PresetRecord& onPedal)
{
    // While the compare is on, the shown record is a copy of the old stored preset, so the edits
    // return before that is overwritten.
    const EditChanges::Changes changed = bringEditsBack();
    stored = onPedal;
    storedKnown = true;
    changes.notify(changed | EditChanges::compareChanged);
}

EditedRecord::StoredCompare EditedRecord::storedCompare() const noexcept
{
    // Must be tested first: the shown record then equals the stored one and would count as
    // noEdits, and the toggle could not switch back.
    if (storedShown)
        return StoredCompare::showsStored;
    if (!storedKnown)
        return StoredCompare::nothingStored;
    return shown == stored ? StoredCompare::noEdits : StoredCompare::showsEdits;
}

bool EditedRecord::toggleStoredCompare()
{
    switch (storedCompare()) {
    case StoredCompare::showsStored:
        changes.notify(bringEditsBack());
        return true;
    case StoredCompare::showsEdits:
        // The edits are copied away before the next line overwrites them.
        editsAside = shown;
        shown = stored;
        storedShown = true;
        replaced(false);
        changes.notify(EditChanges::shownRecord);
        return true;
    case StoredCompare::nothingStored:
    case StoredCompare::noEdits:
        break;
    }
    return false;
}

EditChanges::Changes EditedRecord::bringEditsBack()
{
    if (!storedShown)
        return 0;
    shown = editsAside;
    storedShown = false;
    replaced(false);
    return EditChanges::shownRecord;
}

// ---------------------------------------------------------------- undo

void EditedRecord::addUndoStep(const PresetRecord& before)
{
    history.recordChange(before);
}

void EditedRecord::beginGesture()
{
    changes.notify(bringEditsBack());
    history.beginGesture(shown);
}

void EditedRecord::endGesture()
{
    history.endGesture(shown);
    changes.notify(EditChanges::historyChanged);
}

bool EditedRecord::undo()
{
    const EditChanges::Changes changed = bringEditsBack();
    // With nothing to undo, the compare may still have been left, so those changes are notified
    // all the same.
    if (!history.undo(shown)) {
        changes.notify(changed);
        return false;
    }
    replaced(false);
    changes.notify(EditChanges::all);
    return true;
}

bool EditedRecord::redo()
{
    const EditChanges::Changes changed = bringEditsBack();
    if (!history.redo(shown)) {
        changes.notify(changed);
        return false;
    }
    replaced(false);
    changes.notify(EditChanges::all);
    return true;
}

std::string EditedRecord::undoStepName() const
{
    // The older record goes first: an undo target lies before the edits, a redo target after them.
    // Using editedRecord() keeps the name right while the stored preset is shown.
    const PresetRecord* target = history.undoTarget();
    return target == nullptr ? std::string() : EditStepName::between(*target, editedRecord());
}

std::string EditedRecord::redoStepName() const
{
    const PresetRecord* target = history.redoTarget();
    return target == nullptr ? std::string() : EditStepName::between(editedRecord(), *target);
}

} // namespace calyra
