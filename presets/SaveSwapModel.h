#pragma once

#include <array>
#include <functional>
#include <string>

namespace calyra {

// What the save and swap panel shows, without a window. Picking a preset
// takes two steps, a page of eight and then a preset of it, for one of three
// buttons: the save destination, the swap source or the swap destination.
class SaveSwapModel {
public:
    enum class ChooserMode { saveDestination, swapSource, swapDestination };
    // Which buttons the panel shows: its five main buttons, the eight page
    // buttons or the eight preset buttons of the chosen page.
    enum class View { mainButtons, pages, presets };

    static constexpr int buttonCount = 8;
    static constexpr const char* initialDestinationText = "P1";
    static constexpr const char* sourceText = "Src";
    static constexpr const char* destinationText = "Dest";

    // Called with the picked preset (0 to 63); true when it could be read and
    // selected. A pick that fails leaves the mode's button as it was.
    using PresetChosen = std::function<bool(int preset)>;

    void setPresetChosen(PresetChosen chosen) { presetChosen = std::move(chosen); }

    void openChooser(ChooserMode mode);
    void choosePage(int page);
    // The preset button `slot` (0 to 7) of the chosen page was clicked: the
    // main buttons come back, and the pick goes to the preset-chosen callback.
    // The picked preset.
    int choosePreset(int slot);
    // A click on the window's background: the main buttons come back, with
    // every text and choice as it was; nothing is picked.
    void showMainButtons() { shown = View::mainButtons; }
    // After a read of the selected preset: a swap needs a fresh choice.
    void disableExecute() { executeEnabled = false; }

    View view() const { return shown; }
    ChooserMode mode() const { return chooserMode; }
    bool isExecuteEnabled() const { return executeEnabled; }
    const std::string& saveDestinationButtonText() const { return saveText; }
    const std::string& sourceButtonText() const { return swapSourceText; }
    const std::string& destinationButtonText() const { return swapDestinationText; }
    // The presets a swap exchanges: meaningful while "Execute" is enabled.
    int swapSource() const { return sourcePreset; }
    int swapDestination() const { return destinationPreset; }
    // "1 - 8" to "57 - 64".
    static std::string pageButtonText(int page);
    // The chosen page's presets, "1" to "64".
    std::string presetButtonText(int slot) const;

private:
    std::string& textOf(ChooserMode mode);
    void updateExecute();

    View shown = View::mainButtons;
    ChooserMode chooserMode = ChooserMode::saveDestination;
    int page = 0;
    std::string saveText = initialDestinationText;
    std::string swapSourceText = sourceText;
    std::string swapDestinationText = destinationText;
    int sourcePreset = -1;
    int destinationPreset = -1;
    bool executeEnabled = false;
    PresetChosen presetChosen;
};

} // namespace calyra
