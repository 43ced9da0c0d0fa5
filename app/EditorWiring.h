#pragma once

#include "editing/EditingModel.h"
#include "flows/PresetEditFlow.h"
#include "flows/SwapFlow.h"
#include "presets/LocalPresetFile.h"
#include "presets/PedalCopy.h"
#include "presets/PresetListModel.h"
#include "presets/SaveSwapModel.h"
#include "report/QuestionAsker.h"
#include "session/PedalSession.h"
#include "session/SafetyNet.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace calyra {

// Joins the editor face's models to the pedal, without a window: the preset
// list reads through the single-preset operations and hands what it read to
// the editors, "Write" sends the edited record with the current title to the
// save destination, "Execute" exchanges two presets, and a local preset goes
// into the editors without a word to the pedal.
//
// Nothing the user edited is lost without being asked: it knows what the
// pedal holds for the edited preset, marks the edits that differ from it, and
// asks "Write", "Discard" or "Cancel" before anything replaces them. Every
// write and swap goes into the pedal's history first, with what it replaces,
// so that "Bring back" can undo it.
class EditorWiring {
public:
    struct Models {
        EditingModel& editing;
        PresetListModel& list;
        SaveSwapModel& saveSwap;
    };

    static constexpr const char* writeAnswer = "Write";
    static constexpr const char* discardAnswer = "Discard";
    static constexpr const char* cancelAnswer = "Cancel";
    static constexpr const char* goOnWithoutHistoryAnswer = "Go on without a history entry";
    static constexpr const char* stopAnswer = "Stop";

    // The history and the swaps' recovery files go where `folders` keep them.
    EditorWiring(Models models, PedalSession& session, const UserFolders& folders, QuestionAsker& questions,
        std::string supportEmail);
    ~EditorWiring();
    EditorWiring(const EditorWiring&) = delete;
    EditorWiring& operator=(const EditorWiring&) = delete;

    // After a connection found the pedal in its application: the list shows
    // every title (preset 0's as its second reading gave it, the newest), and
    // the editors the selected preset as the pedal stores it.
    void showPedalPresets(const ReadAllImage& presets, const OnePresetImage& firstPreset);

    // "Write": the edited record and the current title into the save
    // destination. Over a preset other than the edited one only once the user
    // agreed; that preset then becomes the edited one.
    void write();
    // Ctrl+S: the edits into the preset being edited, without a question.
    // The write's outcome.
    Outcome writeEditedPreset();
    // "Execute": exchanges the two presets (or carries on after a failed
    // exchange of the same two); the list shows what each slot now holds.
    // A swap that involves the edited preset waits until its edits are safe.
    void requestSwap(int source, int destination);
    SwapFlow::Report swapPresets(int source, int destination);

    // What "+" stores: the edited record under the current title.
    LocalPreset currentLocalPreset() const;
    // A chosen local preset: once the edits are safe the editors show it;
    // nothing reaches the pedal. `stay` runs when the user kept the edits.
    void chooseLocalPreset(const LocalPreset& preset, std::function<void()> stay);
    // Its title comes with it, pending until written, as a typed title is.
    void loadLocalPreset(const LocalPreset& preset);

    // Runs `proceed` at once while the edits are on the pedal; otherwise asks
    // "Write", "Discard" or "Cancel" first. `proceed` runs after a write that
    // went through, or after a discard, which brings back what the pedal
    // holds; `stay` (if any) runs after Cancel or a failed write.
    void whenEditsAreSafe(std::function<void()> proceed, std::function<void()> stay = {});
    bool hasUnsavedEdits() const;
    // The current title changed by typing: the marks follow it.
    void titleTyped() { updateUnsavedMarks(); }
    // The question "Write" asks before writing over another preset; none
    // when it goes to the edited preset.
    std::optional<QuestionAsker::Question> writeQuestion() const;

    // Called after the list or the editors changed through this wiring, so
    // the panels can show the models again.
    std::function<void()> onShownChanged;
    // Called after the editors took a record from the pedal.
    std::function<void()> onPedalPresetShown;

private:
    std::optional<OnePresetImage> readPreset(int preset);
    void presetRead(const PresetRecord& record);
    Outcome writeTo(int preset);
    // The change's history entry written as started. Where it cannot be,
    // nothing is changed and the user is asked whether to go on without an
    // entry; `again` then repeats the change.
    Outcome startChange(SafetyNet& net, SafetyNet::Change& change, std::function<void()> again);
    // A write of the title alone is kept in the history as a rename.
    ChangeKind writeKind(int preset, const PresetRecord& record, const TitleBytes& title) const;
    void rememberOnPedal(const PresetRecord& record, const TitleBytes& title);
    void becomeEdited(int preset);
    void discardEdits();
    void showSlotAfterSwap(int slot, const OnePresetImage& nowHeld);
    void updateUnsavedMarks();
    std::string titleOf(int preset) const;
    void shownChanged();
    void pedalPresetShown();

    Models models;
    PedalSession& session;
    const UserFolders& folders;
    QuestionAsker& questions;
    PresetEditFlow presetEdits;
    SwapFlow swapFlow;
    PedalCopy pedalCopy;
    EditChanges::ListenerId editsListener = 0;
    // The user agreed to go on without a history entry, for the next change only.
    bool withoutHistoryOnce = false;
};

} // namespace calyra
