#pragma once

#include "app/ProgressWindow.h"
#include "app/RebootBubble.h"
#include "platform/UserFolders.h"
#include "report/FlowReporter.h"
#include "report/QuestionAsker.h"
#include "session/PedalSession.h"
#include "session/SafetyNet.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace calyra {

class UpdatePanelController;

// The worker thread "prog_Thread" and its completion timer. A user action
// posts a job code and starts both; the thread runs that one job on the
// pedal session and stores a completion code; every 500 ms the timer, on the
// message thread, turns the completion code into the visible end of the
// operation: a wait with the "Pedal rebooting..." bubble, a box, a log line,
// a reconnection.
class JobWorker : public juce::Thread, public juce::Timer {
public:
    // The jobs the worker runs.
    enum JobCode : int {
        noJob = -1,
        factoryResetJob = 0,
        libraryUpdateJob = 1,
        restoreJob = 2,
        bootloaderRequestJob = 3,
        downloadStartJob = 40,
        firmwareUpdateJob = 50,
        cancelUpdateJob = 53,
    };

    // What the completion timer does next.
    enum CompletionCode : int {
        noCompletion = -1,
        libraryUpdated = 93,
        // No automatic backup could be made: the user is asked whether to go on.
        backupNotMade = 95,
        // The history cannot be written: the user is asked whether to go on.
        historyNotWritable = 97,
        restoreFinished = 96,
        bootloaderRequested = 100,
        bootloaderRequestNotSent = 101,
        bootloaderRestarted = 103,
        firmwareUpdated = 104,
        firmwareRestarted = 105,
        factoryResetDone = 106,
        factoryResetRestarted = 107,
        firmwareDownloaded = 108,
        cancelRestarted = 153,
        updateCancelled = 154,
    };

    static constexpr int completionPollMs = 500;

    // What the end of a job does to the window besides its boxes and lines.
    struct Parts {
        calyra::PedalSession& session;
        calyra::FlowReporter& reporter;
        ProgressWindow& progress;
        RebootBubble& bubble;
        UpdatePanelController& updatePanelController;
        // Connects again.
        std::function<void()> reconnect;
        // Where the automatic backups and the history go.
        const calyra::UserFolders& folders;
        // Asks whether to go on when no automatic backup could be made.
        calyra::QuestionAsker& questions;
    };

    static constexpr const char* goOnWithoutBackupAnswer = "Go on without a backup";
    static constexpr const char* goOnWithoutHistoryAnswer = "Go on without a history entry";
    static constexpr const char* stopAnswer = "Stop";

    explicit JobWorker(Parts parts);
    ~JobWorker() override;

    // Message thread: posts `code` and starts the thread (unless the previous
    // job's thread still runs) and the timer.
    void startJob(int code);
    // Worker thread, the last step of a job.
    void finishJob(int code);
    // Message thread: stops the timer, then sets `code`.
    void setCompletion(int code);

    // The backup file the restore job writes into the pedal.
    void setRestoreFile(const std::filesystem::path& backupFile) { restoreFile = backupFile; }

    int jobCodeNow() const { return jobCode.load(); }
    int completionCodeNow() const { return completionCode.load(); }

private:
    void run() override;
    void runJob(int code);
    void requestBootloader();
    void restore();
    // Before a job that overwrites all presets: the automatic backup and the
    // presets kept for the history, its entry written as started. False when
    // either could not be made and the user has not yet agreed to go on
    // without (the question follows).
    bool protect(
        calyra::ChangeKind kind, calyra::SafetyNet& net, calyra::SafetyNet::Change& change, int jobCodeToRepeat);
    void askToGoOnWithoutBackup();
    void askToGoOnWithoutHistory();
    void updateLibrary();
    void resetToFactory();
    void updateFirmware();
    void cancelUpdate();
    // The safety net of the update under way: the one made before the pedal
    // was asked for its bootloader or, for a pedal found there, a new one
    // once the user agreed to go on without a backup. False while the
    // question is asked.
    bool protectUpdate(calyra::ChangeKind kind, int jobCodeToRepeat);
    // Records how the update ended (its completion, on the message thread).
    void recordUpdate(const calyra::Outcome& end);
    // A job that failed part-way leaves its window open with a way out.
    void failJob();
    // A job that threw: told in the log and a box, then failed.
    void stopJob(const std::string& reason);

    void timerCallback() override;
    // Sets the next code and waits `durationMs` with the bubble before it.
    void waitForRestart(int nextCode, int durationMs);
    void showBox(const std::string& message);
    void leaveUpdateFace();
    void finishFirmwareUpdate();

    Parts parts;
    std::filesystem::path restoreFile;
    // The job to start again once the user agreed to go on without a backup.
    std::atomic<int> jobWithoutBackup { noJob };
    std::atomic<bool> withoutBackup { false };
    std::string whyNoBackup;
    // The same for a history that cannot be written.
    std::atomic<int> jobWithoutHistory { noJob };
    std::atomic<bool> withoutHistory { false };
    std::string whyNoHistory;
    // Made while the pedal still ran its application, so that the history
    // and the automatic backup are the pedal's own; the firmware update or
    // library update that follows in the bootloader records into it. The
    // worker fills it, and the message thread records the update's end once
    // the worker has finished.
    std::optional<calyra::SafetyNet> updateNet;
    calyra::SafetyNet::Change updateChange;
    std::string versionBeforeUpdate;
    std::atomic<int> jobCode { noJob };
    std::atomic<int> completionCode { noCompletion };
};

} // namespace calyra
