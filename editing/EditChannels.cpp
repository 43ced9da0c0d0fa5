#include "editing/EditChannels.h"

namespace calyra {

EditChannels::EditChannels(EditedRecord& editedRecord, EditFocus& editFocus, BandHandles& bandHandles,
    EditCurves& editCurves, EditChanges& editChanges)
    : record(editedRecord)
    , focus(editFocus)
    , handles(bandHandles)
    , curves(editCurves)
    , changes(editChanges)
{
}

void EditChannels::followRecord()
{
    if (channelsLinked())
        focus.channel = 0;
}

bool EditChannels::setEditChannel(unsigned channelIndex)
{
    if (channelIndex >= PresetRecord::channels || (channelIndex == 1 && channelsLinked()))
        return false;
    if (channelIndex != focus.channel) {
        focus.channel = channelIndex;
        handles.mapAll();
        changes.notify(EditChanges::controlsChanged | EditChanges::curvesChanged);
    }
    return true;
}

void EditChannels::setChannelsLinked(bool linked)
{
    record.edit(
        [&] {
            record.writable().setChannelsLinked(linked);
            if (linked)
                focus.channel = 0;
            curves.recomputeAll();
            handles.mapAll();
        },
        EditChanges::curvesChanged | EditChanges::controlsChanged);
}

} // namespace calyra
