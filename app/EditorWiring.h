#pragma once

#include "device/Pedal.h"
#include "editing/EditingModel.h"
#include "flows/PresetEditFlow.h"
#include "report/StatusLog.h"
#include "flows/SwapFlow.h"
#include "presets/LocalPresetFile.h"
#include "presets/PresetListModel.h"
#include "presets/SaveSwapModel.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace calyra {

// Joins the editor face's models to the pedal, without a window: the preset
// list reads through the single-preset operations and hands what it read to
// the editors, save/swap picks its destination by a read, "Write" sends the
// edited record with the current title, "Execute" exchanges two presets, and
// a local preset goes into the editors without a word to the pedal.
class EditorWiring {
public:
    struct Models {
        EditingModel& editing;
        PresetListModel& list;
        SaveSwapModel& saveSwap;
    };

    EditorWiring(Models models, Pedal& pedal, StatusLog& log, std::string supportEmail,
                 const std::filesystem::path& swapRecoveryFolder);

    // After a connection found the pedal in its application: the list shows
    // every title (preset 0's as its second reading gave it, the newest), and
    // the editors the selected preset as the pedal stores it.
    void showPedalPresets(const ReadAllImage& presets, const OnePresetImage& firstPreset);
    // "Write": the edited record and the current title into the selected preset.
    int writeCurrentPreset();
    // "Execute": exchanges the two presets (or carries on after a failed
    // exchange of the same two); the list shows what each slot now holds.
    SwapFlow::Report swapPresets(int source, int destination);

    // What "+" stores: the edited record under the current title.
    LocalPreset currentLocalPreset() const;
    // A chosen local preset: the editors show it; nothing reaches the pedal.
    void loadLocalPreset(const LocalPreset& preset);

    // Called after the list or the editors changed through this wiring, so
    // the panels can show the models again.
    std::function<void()> onShownChanged;
    // Called after the editors took a record from the pedal.
    std::function<void()> onPedalPresetShown;

private:
    std::optional<OnePresetImage> readPreset(int preset);
    bool pickDestination(int preset);
    void presetRead(const PresetRecord& record);
    void showSlotAfterSwap(int slot, const OnePresetImage& nowHeld);
    void shownChanged();
    void pedalPresetShown();

    Models models;
    PresetEditFlow presetEdits;
    SwapFlow swapFlow;
    // While a save/swap destination is being read: that read only peeks.
    bool readingDestination = false;
};

} // namespace calyra
