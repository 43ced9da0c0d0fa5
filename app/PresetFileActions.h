#pragma once

#include "app/JobWorker.h"
#include "app/ProgressWindow.h"
#include "session/PedalSession.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace calyra {

// The menu's backup and restore, each behind its confirmation window: a
// backup of all presets into the preset folder, and a restore of a chosen
// backup file on the worker, behind the "Restore" window.
class PresetFileActions {
public:
    PresetFileActions(juce::Component& mainWindow, calyra::PedalSession& session, JobWorker& worker,
        ProgressWindow& progress, std::string presetFolder);
    ~PresetFileActions();

    void backup();
    void restore();
    // Restores `backupFile` on the worker.
    void restoreFrom(const std::filesystem::path& backupFile);

    juce::AlertWindow* confirmationBox() { return confirmation.get(); }

private:
    void confirm(const juce::String& text, std::function<void()> onConfirmed);
    void chooseBackupFile();

    juce::Component& owner;
    calyra::PedalSession& session;
    JobWorker& worker;
    ProgressWindow& progress;
    std::string presetFolder;
    std::unique_ptr<juce::AlertWindow> confirmation;
    std::unique_ptr<juce::FileChooser> backupChooser;
};

} // namespace calyra
