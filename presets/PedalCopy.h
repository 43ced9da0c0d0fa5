#pragma once

#include "eq/PresetRecord.h"
#include "presets/PresetTitleText.h"

namespace calyra {

// What the pedal holds for the preset being edited, as last read from it or
// written to it. The editors' record and the list's current title are
// unsaved while they differ from it; undoing back to what was read makes
// them saved again. Before anything was read there is nothing to lose.
class PedalCopy {
public:
    void remember(const PresetRecord& onPedal, const TitleBytes& titleOnPedal);

    bool recordUnsaved(const PresetRecord& edited) const { return known && edited != record; }
    bool titleUnsaved(const TitleBytes& current) const { return known && current != title; }
    bool unsaved(const PresetRecord& edited, const TitleBytes& current) const
    {
        return recordUnsaved(edited) || titleUnsaved(current);
    }
    const PresetRecord& pedalRecord() const { return record; }
    const TitleBytes& pedalTitle() const { return title; }

private:
    bool known = false;
    PresetRecord record;
    TitleBytes title {};
};

} // namespace calyra
