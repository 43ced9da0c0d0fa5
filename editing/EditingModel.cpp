#include "editing/EditingModel.h"

namespace calyra {

EditingModel::EditingModel()
{
    editedRecord.onReplaced([this](bool afterRead) { followRecord(afterRead); });
    followRecord(true);
}

// The controls and curves follow a record that replaced the edited one; the
// page follows its EQ mode after a read, and after undo or redo when the
// mode is not the one the page was chosen for.
void EditingModel::followRecord(bool afterRead)
{
    if (afterRead)
        bandLatch.forgetEditedBand();
    editChannels.followRecord();
    editedSimpleEq.followRecord();
    editCurves.designFromRecord();
    editorPages.followRecord(afterRead);
    editCurves.recomputeAll();
    bandHandles.mapAll();
}

} // namespace calyra
