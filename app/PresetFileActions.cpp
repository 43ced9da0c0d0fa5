/*
 * Backup and restore are chains of callbacks, with an OK/Cancel question in front of the work.
 * Backup runs its flow directly inside the answer's callback. Restore goes from a first question
 * to the file chooser, then to a second question naming the file, and ends by handing that file to
 * the worker. A caller that already has a file can enter the chain at confirmRestoreFrom, or at
 * restoreFrom to skip the questions.
 */
#include "app/PresetFileActions.h"

#include "device/PedalGeometry.h"
#include "flows/BackupFlow.h"

namespace calyra {

PresetFileActions::PresetFileActions(juce::Component& mainWindow, calyra::PedalSession& pedalSession,
    JobWorker& jobWorker, ProgressWindow& progressWindow, calyra::QuestionAsker& questionAsker,
    std::string presetFolderPath)
    : owner(mainWindow)
    , session(pedalSession)
    , worker(jobWorker)
    , progress(progressWindow)
    , questions(questionAsker)
    , presetFolder(std::move(presetFolderPath))
{
}

PresetFileActions::~PresetFileActions() = default;

void PresetFileActions::confirm(const std::string& text, std::function<void()> onConfirmed)
{
    questions.ask(
        { text, { confirmAnswer, cancelAnswer } }, [onConfirmed = std::move(onConfirmed)](std::size_t answer) {
            // Index 0 is confirmAnswer. Cancel gives 1, and the action is dropped without further
            // notice.
            if (answer == 0)
                onConfirmed();
        });
}

void PresetFileActions::backup()
{
    confirm("Proceed to create a backup\nfor the presets stored in your pedal?", [this] {
        session.beginOperation();
        calyra::BackupFlow(session.pedal(), session.log()).run(presetFolder);
    });
}

void PresetFileActions::restore()
{
    // Set ahead of the question, so it takes effect even when the user then cancels.
    worker.setCompletion(JobWorker::noCompletion);
    session.log().stamp();
    confirm("Browse backup files\nfor restoring presets?", [this] { chooseBackupFile(); });
}

void PresetFileActions::chooseBackupFile()
{
    // Held in a member because launchAsync returns at once and the chooser must live until its
    // callback has run.
    backupChooser = std::make_unique<juce::FileChooser>(
        "Browse backup file (.bkp)", juce::File(juce::String::fromUTF8(presetFolder.c_str())), "*.bkp");
    backupChooser->launchAsync(juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [this, safeOwner = juce::Component::SafePointer<juce::Component>(&owner)](const juce::FileChooser& chooser) {
            // A cancelled chooser yields an empty File, which ends the restore before the second
            // question.
            if (safeOwner != nullptr && chooser.getResult() != juce::File())
                confirmRestoreFrom(chooser.getResult().getFullPathName().toStdString());
        });
}

std::string PresetFileActions::restoreQuestion(const std::filesystem::path& backupFile)
{
    return "Restore " + std::to_string(PedalGeometry::presetCount) + " presets from '" + backupFile.filename().string()
        + "' over the pedal's presets?";
}

void PresetFileActions::confirmRestoreFrom(const std::filesystem::path& backupFile)
{
    confirm(restoreQuestion(backupFile), [this, backupFile] { restoreFrom(backupFile); });
}

void PresetFileActions::restoreFrom(const std::filesystem::path& backupFile)
{
    // startJob is told only which job to run, so the file has to be handed over first.
    worker.setRestoreFile(backupFile);
    progress.show("Restore");
    worker.startJob(JobWorker::restoreJob);
}

} // namespace calyra
