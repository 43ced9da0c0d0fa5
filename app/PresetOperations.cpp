/*
 * Moves single presets between the pedal and the editors' record, with onePreset as the shared
 * transfer buffer. Reading the selected preset replaces the record. Looking at a save/swap
 * destination overwrites the buffer and the shown title but leaves the record alone, so edits not
 * yet written survive it.
 */
#include "app/PresetOperations.h"

#include "product/AppSettings.h"
#include "device/PresetImageLayout.h"

namespace calyra {

PresetOperations::PresetOperations(calyra::PedalSession& pedalSession, LocalPresetChoices& localPresetChoices,
    std::function<void()> repaintWindow)
    : session(pedalSession)
    , localPresets(localPresetChoices)
    , repaint(std::move(repaintWindow))
    , presetEdits(session.pedal(), session.log(), calyra::AppSettings::supportEmail())
{
}

void PresetOperations::readSelectedPreset()
{
    calyra::PresetTitles& titles = session.presetTitles();
    const int preset = titles.selectedIndex();
    // When the read fails, the record, the shown title and the local choice are left untouched
    // here, and only the repaint follows.
    if (presetEdits.readSelectedPreset(preset, onePreset).succeeded()) {
        // The editors show what the pedal holds, as the log line promises.
        record = calyra::PresetRecord(onePreset.data());
        titles.showTitle(preset, onePreset.data() + calyra::PresetImageLayout::onePresetTitleOffset);
        localPresets.clearChoice();
    }
    repaint();
}

void PresetOperations::readSaveSwapDestination(int destination)
{
    calyra::PresetTitles& titles = session.presetTitles();
    // writeCurrentPreset takes its target from the titles' selection, not from an argument.
    titles.selectPreset(destination);
    presetEdits.readSaveSwapDestination(destination, onePreset);
    titles.showTitle(destination, onePreset.data() + calyra::PresetImageLayout::onePresetTitleOffset);
    viewY = calyra::PresetEditFlow::pageViewY(destination);
}

void PresetOperations::writeCurrentPreset()
{
    const calyra::PresetTitles& titles = session.presetTitles();
    // Sends the edited record, not the transfer buffer, which may hold another preset by now.
    presetEdits.writeCurrentPreset(titles.selectedIndex(), record, titles.currentTitle());
    repaint();
}

void PresetOperations::acknowledgeParameterChange(bool presetListEnabled)
{
    presetEdits.acknowledgeParameterChange(presetListEnabled);
    repaint();
}

} // namespace calyra
