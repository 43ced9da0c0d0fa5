/*
 * Keeps the shown page in step with the record's EQ mode. A newly chosen mode, or a replaced
 * record that needs it, goes through showPageOfMode(), which opens the mode's lead EQ. The section
 * buttons then switch pages within a combined mode without touching the record, so they leave no
 * undo step.
 */
#include "editing/EditorPages.h"

#include "eq/EqModeCombination.h"

namespace calyra {

namespace {

const char* pageKeyword(EqKind eq)
{
    switch (eq) {
    case EqKind::simple:
        return "SIMPLEQ";
    case EqKind::vintage:
        return "PULTEQ";
    case EqKind::parametric:
        break;
    }
    return "PARAEQ";
}

} // namespace

EditorPages::EditorPages(EditedRecord& editedRecord, EditCurves& editCurves, EditChanges& editChanges)
    : record(editedRecord)
    , curves(editCurves)
    , changes(editChanges)
{
}

void EditorPages::chooseEqMode(int itemIndex)
{
    // A negative index, as a selector without a selection gives, is ignored.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(EqModeCombination::modeCount))
        return;
    record.edit(
        [&] {
            // The mode is stored first because showPageOfMode() reads it back from the record.
            record.writable().setEqMode(static_cast<unsigned>(itemIndex));
            showPageOfMode();
            curves.recomputeAll();
        },
        EditChanges::curvesChanged | EditChanges::controlsChanged | EditChanges::pageChanged);
}

int EditorPages::eqModeItem() const noexcept
{
    const EqModeCombination modes(record.currentRecord().eqMode());
    // A mode code without a defined combination selects no item.
    return modes.defined() ? static_cast<int>(modes.mode()) : -1;
}

void EditorPages::followRecord(bool afterRead)
{
    // Undoing a gain change in a combined mode thus leaves an opened parametric section open,
    // while undoing a mode change goes to the lead page.
    if (afterRead || record.currentRecord().eqMode() != pageMode)
        showPageOfMode();
}

void EditorPages::showPageOfMode()
{
    pageMode = record.currentRecord().eqMode();
    page = EqModeCombination(pageMode).leadEq();
    parametricSectionOn = false;
}

EditorPages::SectionButtons EditorPages::sectionButtons() const noexcept
{
    const EqModeCombination modes(record.currentRecord().eqMode());
    SectionButtons buttons;
    buttons.combined = modes.combined();
    // Only one of the two texts is filled in: otherText for a combined mode, singleText for a
    // single EQ.
    if (buttons.combined) {
        buttons.otherText = pageKeyword(modes.leadEq());
        buttons.parametricOn = parametricSectionOn;
    } else {
        buttons.singleText = pageKeyword(modes.leadEq());
    }
    return buttons;
}

void EditorPages::clickParametricSection()
{
    // A single EQ has no second section to switch to, so the click does nothing.
    if (!EqModeCombination(record.currentRecord().eqMode()).combined())
        return;
    page = EqKind::parametric;
    parametricSectionOn = true;
    curves.recompute(EqKind::parametric, false);
    changes.notify(EditChanges::pageChanged | EditChanges::controlsChanged | EditChanges::curvesChanged);
}

void EditorPages::clickOtherSection()
{
    const EqModeCombination modes(record.currentRecord().eqMode());
    if (!modes.combined())
        return;
    page = modes.leadEq();
    parametricSectionOn = false;
    curves.recompute(page, false);
    changes.notify(EditChanges::pageChanged | EditChanges::controlsChanged | EditChanges::curvesChanged);
}

} // namespace calyra
