#include "presets/SaveSwapModel.h"

#include <algorithm>

namespace calyra {

void SaveSwapModel::openChooser(ChooserMode mode)
{
    chooserMode = mode;
    shown = View::pages;
}

void SaveSwapModel::choosePage(int chosenPage)
{
    page = std::clamp(chosenPage, 0, buttonCount - 1);
    shown = View::presets;
}

std::string SaveSwapModel::numberAndTitle(int preset) const
{
    const std::string number = std::to_string(preset + 1);
    const std::string title = titleOf ? titleOf(preset) : std::string();
    return title.empty() ? number : number + " " + title;
}

std::string SaveSwapModel::presetButtonText(int slot) const
{
    return numberAndTitle(page * buttonCount + slot);
}

std::string SaveSwapModel::saveDestinationButtonText() const
{
    return "P" + numberAndTitle(destinationForWrite);
}

std::string SaveSwapModel::pageButtonText(int pageIndex)
{
    const int first = pageIndex * buttonCount + 1;
    return std::to_string(first) + " - " + std::to_string(first + buttonCount - 1);
}

int SaveSwapModel::choosePreset(int slot)
{
    shown = View::mainButtons;
    const int preset = page * buttonCount + std::clamp(slot, 0, buttonCount - 1);
    const std::string text = "P" + std::to_string(preset + 1);
    switch (chooserMode) {
    case ChooserMode::saveDestination:
        destinationForWrite = preset;
        break;
    case ChooserMode::swapSource:
        sourcePreset = preset;
        swapSourceText = text;
        break;
    case ChooserMode::swapDestination:
        destinationPreset = preset;
        swapDestinationText = text;
        break;
    }
    updateExecute();
    return preset;
}

void SaveSwapModel::followEditedPreset(int preset)
{
    destinationForWrite = std::clamp(preset, 0, buttonCount * buttonCount - 1);
}

void SaveSwapModel::updateExecute()
{
    executeEnabled = sourcePreset >= 0 && destinationPreset >= 0 && sourcePreset != destinationPreset;
}

} // namespace calyra
