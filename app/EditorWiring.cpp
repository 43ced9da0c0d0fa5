#include "app/EditorWiring.h"

#include "presets/PresetTitleText.h"

namespace calyra {

EditorWiring::EditorWiring(Models models, Pedal& pedal, StatusLog& log, std::string supportEmail,
                           const std::filesystem::path& swapRecoveryFolder)
    : models(models)
    , presetEdits(pedal, log, std::move(supportEmail))
    , swapFlow(pedal, log, swapRecoveryFolder)
{
    models.list.setReadPreset([this](int preset) { return readPreset(preset); });
    models.list.setRecordRead([this](const PresetRecord& record) { presetRead(record); });
    models.saveSwap.setPresetChosen([this](int preset) { return pickDestination(preset); });
}

void EditorWiring::showPedalPresets(const ReadAllImage& presets, const OnePresetImage& firstPreset)
{
    for (int preset = 1; preset < PresetImageLayout::presetCount; ++preset)
        models.list.showTitle(
            preset, PresetTitleText::at(presets.data() + PresetImageLayout::readAllTitleOffset(preset)));
    models.list.showTitle(0, PresetTitleText::ofOnePreset(firstPreset));
    const int shown = models.list.selectedIndex();
    models.editing.loadRecord(PresetRecord(presets.data() + PresetImageLayout::readAllBlockOffset(shown)));
    pedalPresetShown();
}

std::optional<OnePresetImage> EditorWiring::readPreset(int preset)
{
    OnePresetImage image {};
    const bool read = readingDestination ? presetEdits.readSaveSwapDestination(preset, image)
                                         : presetEdits.readSelectedPreset(preset, image);
    if (!read)
        return std::nullopt;
    return image;
}

void EditorWiring::presetRead(const PresetRecord& record)
{
    models.editing.loadRecord(record);
    models.saveSwap.disableExecute();
    pedalPresetShown();
}

bool EditorWiring::pickDestination(int preset)
{
    readingDestination = true;
    const bool picked = models.list.pickDestination(preset);
    readingDestination = false;
    shownChanged();
    return picked;
}

int EditorWiring::writeCurrentPreset()
{
    return presetEdits.writeCurrentPreset(
        models.list.selectedIndex(), models.editing.currentRecord(), models.list.currentTitle());
}

SwapFlow::Report EditorWiring::swapPresets(int source, int destination)
{
    const SwapFlow::Report report = swapFlow.swapOrRetry(source, destination);
    // The steps run in order: a slot holds the other preset once its write
    // has gone through.
    if (report.step > SwapFlow::Step::writeDestination)
        showSlotAfterSwap(swapFlow.destination(), swapFlow.sourceImage());
    if (report.step > SwapFlow::Step::writeSource)
        showSlotAfterSwap(swapFlow.source(), swapFlow.destinationImage());
    shownChanged();
    return report;
}

void EditorWiring::showSlotAfterSwap(int slot, const OnePresetImage& nowHeld)
{
    models.list.showTitle(slot, PresetTitleText::ofOnePreset(nowHeld));
    // The selected row keeps showing what the editors hold.
    if (slot == models.list.selectedIndex())
        models.editing.loadRecord(PresetRecord(nowHeld.data()));
}

LocalPreset EditorWiring::currentLocalPreset() const
{
    LocalPreset preset;
    preset.record = models.editing.currentRecord();
    preset.title = models.list.currentTitle();
    return preset;
}

void EditorWiring::loadLocalPreset(const LocalPreset& preset)
{
    models.editing.loadRecord(preset.record);
    shownChanged();
}

void EditorWiring::pedalPresetShown()
{
    shownChanged();
    if (onPedalPresetShown)
        onPedalPresetShown();
}

void EditorWiring::shownChanged()
{
    if (onShownChanged)
        onShownChanged();
}

} // namespace calyra
