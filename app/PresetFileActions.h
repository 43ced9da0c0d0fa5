#pragma once

#include "app/JobWorker.h"
#include "app/ProgressWindow.h"
#include "report/QuestionAsker.h"
#include "session/PedalSession.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace calyra {

// The menu's backup and restore, each behind its confirmation: a backup of
// all presets into the preset folder, and a restore of a chosen backup file
// on the worker, behind the "Restore" window. The backup file is chosen in
// the preset folder, and the restore asks once more, naming the file, before
// it overwrites every preset.
class PresetFileActions {
public:
    PresetFileActions(juce::Component& mainWindow, calyra::PedalSession& session, JobWorker& worker,
        ProgressWindow& progress, calyra::QuestionAsker& questions, std::string presetFolder);
    ~PresetFileActions();

    void backup();
    void restore();
    // Asks before restoring `backupFile`, naming it.
    void confirmRestoreFrom(const std::filesystem::path& backupFile);
    // Restores `backupFile` on the worker.
    void restoreFrom(const std::filesystem::path& backupFile);

    static constexpr const char* confirmAnswer = "OK";
    static constexpr const char* cancelAnswer = "Cancel";
    static std::string restoreQuestion(const std::filesystem::path& backupFile);

private:
    void confirm(const std::string& text, std::function<void()> onConfirmed);
    void chooseBackupFile();

    juce::Component& owner;
    calyra::PedalSession& session;
    JobWorker& worker;
    ProgressWindow& progress;
    calyra::QuestionAsker& questions;
    std::string presetFolder;
    std::unique_ptr<juce::FileChooser> backupChooser;
};

} // namespace calyra
