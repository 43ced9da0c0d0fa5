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

std::string SaveSwapModel::presetButtonText(int slot) const
{
    return std::to_string(page * buttonCount + slot + 1);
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
    const bool picked = !presetChosen || presetChosen(preset);
    if (picked) {
        textOf(chooserMode) = "P" + std::to_string(preset + 1);
        if (chooserMode == ChooserMode::swapSource)
            sourcePreset = preset;
        if (chooserMode == ChooserMode::swapDestination)
            destinationPreset = preset;
    }
    updateExecute();
    return preset;
}

std::string& SaveSwapModel::textOf(ChooserMode mode)
{
    switch (mode) {
    case ChooserMode::swapSource:
        return swapSourceText;
    case ChooserMode::swapDestination:
        return swapDestinationText;
    case ChooserMode::saveDestination:
        break;
    }
    return saveText;
}

void SaveSwapModel::updateExecute()
{
    executeEnabled = swapSourceText != swapDestinationText && swapSourceText != sourceText
        && swapDestinationText != destinationText;
}

} // namespace calyra
