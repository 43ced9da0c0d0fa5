#include "app/PresetFileActions.h"

#include "flows/BackupFlow.h"

namespace calyra {

namespace {
constexpr int confirmationWidthPx = 350;
constexpr int confirmationHeightPx = 200;
}

PresetFileActions::PresetFileActions(juce::Component& mainWindow, calyra::PedalSession& pedalSession,
    JobWorker& jobWorker, ProgressWindow& progressWindow, std::string presetFolderPath)
    : owner(mainWindow)
    , session(pedalSession)
    , worker(jobWorker)
    , progress(progressWindow)
    , presetFolder(std::move(presetFolderPath))
{
}

PresetFileActions::~PresetFileActions()
{
    confirmation.reset();
}

void PresetFileActions::confirm(const juce::String& text, std::function<void()> onConfirmed)
{
    confirmation = std::make_unique<juce::AlertWindow>("Calyra", text, juce::MessageBoxIconType::NoIcon, &owner);
    confirmation->addButton("OK", 1);
    confirmation->addButton("Cancel", 0);
    confirmation->centreAroundComponent(&owner, confirmationWidthPx, confirmationHeightPx);
    confirmation->enterModalState(true,
        juce::ModalCallbackFunction::create([this, safeOwner = juce::Component::SafePointer<juce::Component>(&owner),
                                                onConfirmed = std::move(onConfirmed)](int result) {
            if (safeOwner == nullptr)
                return;
            confirmation->setVisible(false);
            if (result == 1)
                onConfirmed();
        }),
        false);
}

void PresetFileActions::backup()
{
    confirm("Proceed to create a backup\nfor the presets stored in your pedal?",
        [this] { calyra::BackupFlow(session.pedal(), session.log()).run(presetFolder); });
}

void PresetFileActions::restore()
{
    worker.setCompletion(JobWorker::noCompletion);
    session.log().stamp();
    confirm("Browse backup files\nfor restoring presets?", [this] { chooseBackupFile(); });
}

void PresetFileActions::chooseBackupFile()
{
    backupChooser = std::make_unique<juce::FileChooser>("Browse backup file (.bkp)", juce::File(), "*.bkp");
    backupChooser->launchAsync(juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [this, safeOwner = juce::Component::SafePointer<juce::Component>(&owner)](const juce::FileChooser& chooser) {
            if (safeOwner != nullptr && chooser.getResult() != juce::File())
                restoreFrom(chooser.getResult().getFullPathName().toStdString());
        });
}

void PresetFileActions::restoreFrom(const std::filesystem::path& backupFile)
{
    worker.setRestoreFile(backupFile);
    progress.show("Restore");
    worker.startJob(JobWorker::restoreJob);
}

} // namespace calyra
