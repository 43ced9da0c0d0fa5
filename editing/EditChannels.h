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

    unsigned editChannel() const noexcept { return focus.channel; }
    bool channelsLinked() const noexcept { return record.currentRecord().channelsLinked(); }
    // The right channel can be chosen only while the channels are
    // independent: false (and nothing changes) for it while linked.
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
