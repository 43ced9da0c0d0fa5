#pragma once

#include <array>
#include <functional>
#include <string>

namespace calyra {

// What the save and swap panel shows, without a window. Picking a preset
// takes two steps, a page of eight and then a preset of it, for one of three
// buttons: the save destination, the swap source or the swap destination.
//
// "Write" goes where the save destination button says, and nowhere else: by
// default the preset being edited, otherwise the preset the user picked for
// it. Swap picks never move it; a newly read preset brings it back to itself.
class SaveSwapModel {
public:
    enum class ChooserMode { saveDestination, swapSource, swapDestination };
    // Which buttons the panel shows: its five main buttons, the eight page
    // buttons or the eight preset buttons of the chosen page.
    enum class View { mainButtons, pages, presets };

    static constexpr int buttonCount = 8;
    static constexpr const char* sourceText = "Src";
    static constexpr const char* destinationText = "Dest";

    // The title a preset's row shows now (trimmed), for the button texts.
    using TitleOf = std::function<std::string(int preset)>;

    void setTitleOf(TitleOf titles) { titleOf = std::move(titles); }

    void openChooser(ChooserMode mode);
    void choosePage(int page);
    // The preset button `slot` (0 to 7) of the chosen page was clicked: the
    // main buttons come back and the pick becomes the mode's preset. Nothing
    // is read and nothing else is selected. The picked preset.
    int choosePreset(int slot);
    // A click on the window's background: the main buttons come back, with
    // every text and choice as it was; nothing is picked.
    void showMainButtons() { shown = View::mainButtons; }
    // After a read of the selected preset: a swap needs a fresh choice.
    void disableExecute() { executeEnabled = false; }
    // The editors now hold `preset` as the pedal stores it: "Write" goes there.
    void followEditedPreset(int preset);

    View view() const { return shown; }
    ChooserMode mode() const { return chooserMode; }
    bool isExecuteEnabled() const { return executeEnabled; }
    // Where "Write" goes (0 to 63).
    int saveDestination() const { return destinationForWrite; }
    // "P12 Rhythm Tight": the number and the title of where "Write" goes.
    std::string saveDestinationButtonText() const;
    const std::string& sourceButtonText() const { return swapSourceText; }
    const std::string& destinationButtonText() const { return swapDestinationText; }
    // What "Execute" does, or the reason it is disabled at this moment.
    std::string executeTooltip() const;
    // Where "Write" puts the edits, in words.
    std::string writeTooltip() const;
    // The presets a swap exchanges: meaningful while "Execute" is enabled.
    int swapSource() const { return sourcePreset; }
    int swapDestination() const { return destinationPreset; }
    // "1 - 8" to "57 - 64".
    static std::string pageButtonText(int page);
    // The chosen page's presets with their titles: "12 Rhythm Tight".
    std::string presetButtonText(int slot) const;

private:
    std::string numberAndTitle(int preset) const;
    void updateExecute();

    View shown = View::mainButtons;
    ChooserMode chooserMode = ChooserMode::saveDestination;
    int page = 0;
    int destinationForWrite = 0;
    std::string swapSourceText = sourceText;
    std::string swapDestinationText = destinationText;
    int sourcePreset = -1;
    int destinationPreset = -1;
    bool executeEnabled = false;
    TitleOf titleOf;
};

} // namespace calyra
