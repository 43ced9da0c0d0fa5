#pragma once

#include "editing/BandHandles.h"
#include "editing/EditChanges.h"
#include "editing/EditCurves.h"
#include "editing/EditFocus.h"
#include "editing/EditedRecord.h"

namespace calyra {

// Which channel the hand edits, and whether the two channels are linked.
class EditChannels {
public:
    EditChannels(
        EditedRecord& record, EditFocus& focus, BandHandles& handles, EditCurves& curves, EditChanges& editChanges);

    Channel editChannel() const noexcept { return focus.channel; }
    bool channelsLinked() const noexcept { return record.currentRecord().channelsLinked(); }
    // Channel `channelIndex` (0 left, 1 right) edited from now on. The right
    // channel can be chosen only while the channels are independent: false
    // (and nothing changes) for it while linked, and for a channel the pedal
    // does not have.
    bool setEditChannel(unsigned channelIndex);
    // Bit 7 of modeWord, an undoable edit; linking returns to the left channel.
    void setChannelsLinked(bool linked);

    // A record replaced the shown one: a linked record is edited on the left.
    void followRecord();

private:
    EditedRecord& record;
    EditFocus& focus;
    BandHandles& handles;
    EditCurves& curves;
    EditChanges& changes;
};

} // namespace calyra
