#pragma once

#include "editing/EditChanges.h"
#include "editing/EditCurves.h"
#include "editing/EditedRecord.h"
#include "eq/EqKind.h"

namespace calyra {

// The EQ mode and the page the editors show: the EQ-mode selector, and the
// section buttons that switch between the two EQs of a combined mode.
class EditorPages {
public:
    // The section buttons: none in a single mode except the single button
    // with `singleText`; in a combined mode "PARAEQ" and `otherText`, of
    // which one is on.
    struct SectionButtons {
        bool combined = false;
        const char* singleText = "";
        const char* otherText = "";
        bool parametricOn = false;
    };

    EditorPages(EditedRecord& record, EditCurves& curves, EditChanges& editChanges);

    // The EQ-mode selector chose item `itemIndex` (0..4, the EQ mode).
    void chooseEqMode(int itemIndex);
    // The selector's item: the record's EQ mode, −1 for a mode without item.
    int eqModeItem() const noexcept;
    EqKind shownPage() const noexcept { return page; }
    SectionButtons sectionButtons() const noexcept;
    void clickParametricSection();
    void clickOtherSection();

    // A record replaced the shown one: the page follows its EQ mode after a
    // read, and otherwise when the mode is not the one the page was chosen
    // for.
    void followRecord(bool afterRead);

private:
    void showPageOfMode();

    EditedRecord& record;
    EditCurves& curves;
    EditChanges& changes;
    EqKind page = EqKind::parametric;
    unsigned pageMode = 0; // the EQ mode the shown page was chosen for
    bool parametricSectionOn = false;
};

} // namespace calyra
