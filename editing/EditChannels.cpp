/*
 * Switches the edited channel and the link between the channels, and keeps the shared focus valid:
 * while linked, the left channel is the edited one. A switch of channel only moves the focus and
 * maps the handles again, whereas linking goes through an undoable record edit.
 */
#include "editing/EditChannels.h"

#include <optional>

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
    // Only the focus is corrected; handles and curves are left to the caller.
    if (channelsLinked())
        focus.channel = Channel::left;
}

bool EditChannels::setEditChannel(unsigned channelIndex)
{
    const std::optional<Channel> channel = Channel::fromIndex(channelIndex);
    if (!channel || (*channel == Channel::right && channelsLinked()))
        return false;
    // Choosing the channel already edited succeeds but notifies nobody.
    if (*channel != focus.channel) {
        focus.channel = *channel;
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
                focus.channel = Channel::left;
            // The focus is already on the left when linking, because mapAll reads the focused
            // channel; the other way round the handles would show the right channel's values.
            curves.recomputeAll();
            handles.mapAll();
        },
        EditChanges::curvesChanged | EditChanges::controlsChanged);
}

} // namespace calyra
