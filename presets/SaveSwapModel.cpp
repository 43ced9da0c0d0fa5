/*
 * Runs the chooser for a save destination or either side of a swap. openChooser sets what the
 * choice is for and shows the pages, choosePage shows that page's presets, and choosePreset stores
 * the result by mode and returns to the main buttons. Presets are counted from 0 inside and from 1
 * in texts, and a negative swap side means none is chosen yet.
 */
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
    // Preset 11 titled "Lead" gives "12 Lead"; without a title source, or with an empty title, the
    // number stands alone.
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
    // The page comes from the last choosePage, and limiting the slot keeps the result on that
    // page: with 8 buttons, page 2 and slot 3 give preset 19, shown as P20.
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
    // The save destination moves along with the edited preset, replacing one picked in the
    // chooser; the swap choices are untouched.
    destinationForWrite = std::clamp(preset, 0, buttonCount * buttonCount - 1);
}

std::string SaveSwapModel::executeTooltip() const
{
    const auto number = [](int preset) { return "preset " + std::to_string(preset + 1); };
    const bool hasSource = sourcePreset >= 0;
    const bool hasDestination = destinationPreset >= 0;
    if (executeEnabled)
        return "Swap " + number(sourcePreset) + " and " + number(destinationPreset) + " on the pedal";
    // A missing side is tested before any text names it, as a negative index has no preset number.
    // The last text is left for two different presets with executeEnabled off.
    if (!hasSource && !hasDestination)
        return "Choose the two presets to swap: one with Src, the other with Dest";
    if (!hasDestination)
        return "Choose the preset to swap " + number(sourcePreset) + " with: Dest";
    if (!hasSource)
        return "Choose the preset to swap " + number(destinationPreset) + " with: Src";
    if (sourcePreset == destinationPreset)
        return "Src and Dest are both " + number(sourcePreset) + ": choose two different presets";
    return "A preset was read since Src and Dest were chosen: choose them again";
}

std::string SaveSwapModel::writeTooltip() const
{
    return "Write the edits and the title into P" + numberAndTitle(destinationForWrite) + " (Ctrl+S)";
}

void SaveSwapModel::updateExecute()
{
    executeEnabled = sourcePreset >= 0 && destinationPreset >= 0 && sourcePreset != destinationPreset;
}

} // namespace calyra
