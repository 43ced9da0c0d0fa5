#pragma once

#include "app/LocalPresetChoices.h"
#include "eq/PresetRecord.h"
#include "flows/PresetEditFlow.h"
#include "session/PedalSession.h"

#include <functional>

namespace calyra {

// The single-preset operations the preset panels call, run on the pedal
// session: reading the selected preset into the editors' record, peeking at
// a save/swap destination, writing the edited record, and acknowledging an
// edit. Each is reported by the flow; the window only repaints.
class PresetOperations {
public:
    PresetOperations(calyra::PedalSession& session, LocalPresetChoices& localPresets, std::function<void()> repaint);

    void readSelectedPreset();
    void readSaveSwapDestination(int destination);
    void writeCurrentPreset();
    // `presetListEnabled`: edits are logged only while the preset list takes them.
    void acknowledgeParameterChange(bool presetListEnabled);

    const calyra::PresetRecord& currentRecord() const { return record; }
    // Where the preset list's viewport was scrolled to show a destination's page.
    int presetListViewY() const { return viewY; }

private:
    calyra::PedalSession& session;
    LocalPresetChoices& localPresets;
    std::function<void()> repaint;
    calyra::PresetEditFlow presetEdits;

    // Transfer buffer: one preset with its title.
    calyra::OnePresetImage onePreset {};
    calyra::PresetRecord record = calyra::PresetRecord::withDefaults();
    int viewY = 0;
};

} // namespace calyra
