/*
 * Runs one long pedal operation at a time on a worker thread and carries its end over to the
 * message thread. Before presets or firmware are overwritten, protect makes the automatic backup
 * and starts the history entry; the flow then runs, its outcome is recorded, and finishJob stores
 * a completion code. That code is the handover: timerCallback switches on it to close the progress
 * window, wait for a restart, or ask a question whose answer may start the same job again. A
 * firmware update spans several jobs, so its safety net is kept in updateNet between them.
 */
#include "app/JobWorker.h"

#include "app/UpdatePanelController.h"
#include "flows/FactoryResetFlow.h"
#include "flows/LibraryUpdateFlow.h"
#include "flows/RebootWaits.h"
#include "flows/RestoreFlow.h"
#include "presets/BackupFile.h"
#include "session/SleepHold.h"
#include "update/LibraryFiles.h"

#include <exception>
#include <string>

namespace calyra {

namespace {
using Prefix = calyra::StatusLog::Prefix;
}

JobWorker::JobWorker(Parts workerParts)
    : juce::Thread("prog_Thread")
    , parts(std::move(workerParts))
{
}

JobWorker::~JobWorker()
{
    // The thread uses parts and the other members, so it is stopped here while they still exist;
    // the base class destructors run only after they are gone.
    constexpr int stopTimeoutMs = 5000;
    stopThread(stopTimeoutMs);
    stopTimer();
}

void JobWorker::startJob(int code)
{
    // The code is stored before the thread starts, because run reads it once, at its beginning.
    jobCode = code;
    startThread();
    startTimer(completionPollMs);
}

void JobWorker::finishJob(int code)
{
    // The completion code goes in before jobCode returns to noJob, so whoever sees no job running
    // can already read how it ended. The store also publishes plain members written earlier, such
    // as whyNoBackup, to the timer that loads it.
    completionCode = code;
    jobCode = noJob;
    signalThreadShouldExit();
}

void JobWorker::setCompletion(int code)
{
    // No tick follows until startJob or waitForRestart starts the timer again.
    stopTimer();
    completionCode = code;
}

// No exception leaves a job: the thread would die with it before the job
// finished, and the progress window would stay up with quitting refused.
void JobWorker::run()
{
    try {
        runJob(jobCode.load());
    } catch (const std::exception& error) {
        stopJob(error.what());
    } catch (...) {
        stopJob("unknown error");
    }
}

void JobWorker::stopJob(const std::string& reason)
{
    parts.session.log().logNow(Prefix::tight, "> The operation stopped: " + reason + ".");
    showBox("The operation stopped: " + reason + ".");
    failJob();
}

void JobWorker::runJob(int code)
{
    parts.session.beginOperation();
    switch (code) {
    case factoryResetJob:
        resetToFactory();
        break;
    case libraryUpdateJob:
        updateLibrary();
        break;
    case restoreJob:
        restore();
        break;
    case bootloaderRequestJob:
        requestBootloader();
        break;
    case downloadStartJob:
        parts.updatePanelController.startDownloadOnWorker();
        break;
    case firmwareUpdateJob:
        updateFirmware();
        break;
    case cancelUpdateJob:
        cancelUpdate();
        break;
    default:
        break;
    }
}

// Each job reports before it finishes: a finished job no longer gets the
// message-manager lock that the status bar takes.
void JobWorker::requestBootloader()
{
    // The presets can be read only before the pedal restarts into its
    // bootloader; a pedal that is not there is told by the request itself.
    updateNet.reset();
    // A pedal that is not in its application skips the protection here. updateNet then stays
    // empty, and updateFirmware or updateLibrary fills it through protectUpdate.
    const bool pedalRunsApplication
        = parts.session.lastConnection().kind == calyra::ConnectionOutcome::Kind::application;
    if (pedalRunsApplication && !protectUpdate(calyra::ChangeKind::firmwareUpdate, bootloaderRequestJob))
        return;
    if (parts.session.requestBootloader().succeeded()) {
        // updateNet stays filled on this path, because the update job that follows records into
        // it.
        finishJob(bootloaderRequested);
        return;
    }
    // A failed request leads to no update, so the net made for it is dropped.
    updateNet.reset();
    finishJob(bootloaderRequestNotSent);
}

// Builds the net only when none is held, so an update takes its backup and its old version text
// once, in its first job. For example, a bootloader request makes the net as firmwareUpdate; if
// updateLibrary follows, the same net is used and only the entry's operation changes to
// libraryUpdate.
bool JobWorker::protectUpdate(calyra::ChangeKind kind, int jobCodeToRepeat)
{
    if (!updateNet) {
        updateNet.emplace(parts.session, parts.folders);
        versionBeforeUpdate = parts.session.identity().versionText();
        if (!protect(kind, *updateNet, updateChange, jobCodeToRepeat)) {
            // With updateNet empty, the repeated job enters this branch again and reaches protect,
            // where the user's agreement is taken up.
            updateNet.reset();
            return false;
        }
    }
    updateChange.entry.operation = kind;
    return true;
}

// Does nothing without a net and empties it after recording, so a second call cannot record the
// same update twice.
void JobWorker::recordUpdate(const calyra::Outcome& end)
{
    if (!updateNet)
        return;
    updateNet->record(updateChange, end);
    updateNet.reset();
}

bool JobWorker::protect(
    calyra::ChangeKind kind, calyra::SafetyNet& net, calyra::SafetyNet::Change& change, int jobCodeToRepeat)
{
    // exchange reads and clears the agreement in one step, so it covers this run only and a later
    // job tries protectAll again.
    if (withoutBackup.exchange(false)) {
        net.beginUnread(kind, change);
        parts.session.log().logNow(Prefix::tight, "Going on without an automatic backup, as agreed.");
    } else if (const calyra::Expected<std::filesystem::path> protection = net.protectAll(kind, change);
               !protection.succeeded()) {
        // The reason and the job to repeat are set before finishJob, because the timer may read
        // them as soon as the completion code is stored.
        whyNoBackup = protection.outcome().context();
        jobWithoutBackup = jobCodeToRepeat;
        finishJob(backupNotMade);
        return false;
    }
    // Taken only once the backup step is past. If a repeated job stops at protectAll instead, the
    // early return leaves the history agreement set, and it still counts after the backup question
    // is answered.
    if (withoutHistory.exchange(false))
        net.goOnWithoutHistory();
    if (const calyra::Outcome started = net.start(change); !started.succeeded()) {
        whyNoHistory = started.context();
        jobWithoutHistory = jobCodeToRepeat;
        finishJob(historyNotWritable);
        return false;
    }
    return true;
}

void JobWorker::restore()
{
    // A file that is no backup is refused by the flow before anything is read or sent.
    if (!calyra::BackupFile::read(restoreFile).succeeded()) {
        calyra::RestoreFlow(parts.session.pedal(), parts.session.log()).run(restoreFile);
        failJob();
        return;
    }
    const calyra::SleepHold awake(parts.session.log(), "restore");
    calyra::SafetyNet net(parts.session, parts.folders);
    calyra::SafetyNet::Change change;
    // On false, protect has already finished the job with the code that brings up the question.
    // Calling failJob here as well would overwrite that code with noCompletion, and the question
    // could be lost.
    if (!protect(calyra::ChangeKind::restore, net, change, restoreJob))
        return;
    // protect has already started the entry, so the file name reaches the net only with the record
    // call below.
    change.entry.source = restoreFile.filename().string();
    const calyra::Outcome restored = calyra::RestoreFlow(parts.session.pedal(), parts.session.log()).run(restoreFile);
    net.record(change, restored);
    if (restored.succeeded())
        finishJob(restoreFinished);
    else
        failJob();
}

void JobWorker::updateLibrary()
{
    // A failed check ends the job before protectUpdate, so no backup is made and no history entry
    // is started for it.
    if (!parts.session.checkPedalItself().succeeded()) {
        failJob();
        return;
    }
    const calyra::SleepHold awake(parts.session.log(), "library update");
    if (!protectUpdate(calyra::ChangeKind::libraryUpdate, libraryUpdateJob))
        return;
    calyra::LibraryUpdateFlow flow(parts.session.pedal(), parts.session.log());
    const calyra::Outcome updated = flow.run(calyra::LibraryFiles::defaultFolder());
    recordUpdate(updated);
    if (updated.succeeded())
        finishJob(libraryUpdated);
    else
        failJob();
}

void JobWorker::resetToFactory()
{
    if (!parts.session.checkPedalItself().succeeded()) {
        failJob();
        return;
    }
    const calyra::SleepHold awake(parts.session.log(), "factory reset");
    // A reset starts and ends its change within this one job, so its net is a local and the
    // outcome is recorded before the restart wait.
    calyra::SafetyNet net(parts.session, parts.folders);
    calyra::SafetyNet::Change change;
    if (!protect(calyra::ChangeKind::factoryReset, net, change, factoryResetJob))
        return;
    calyra::FactoryResetFlow flow(parts.session.pedal(), parts.session.log());
    const calyra::Outcome reset = flow.run(calyra::LibraryFiles::defaultFolder());
    net.record(change, reset);
    if (reset.succeeded())
        finishJob(factoryResetDone);
    else
        failJob();
}

void JobWorker::updateFirmware()
{
    const calyra::SleepHold awake(parts.session.log(), "firmware update");
    if (!protectUpdate(calyra::ChangeKind::firmwareUpdate, firmwareUpdateJob))
        return;
    calyra::SafetyNet::describeFirmwareUpdate(updateChange, parts.session.packageFile(), versionBeforeUpdate);
    const calyra::Outcome updated = parts.session.updateFirmware();
    // Success is not recorded here: updateNet stays open until finishFirmwareUpdate has the result
    // from after the restart. A failure is recorded at once, since no restart wait follows it.
    if (updated.succeeded()) {
        finishJob(firmwareUpdated);
        return;
    }
    recordUpdate(updated);
    failJob();
}

void JobWorker::cancelUpdate()
{
    updateNet.reset();
    parts.session.cancelUpdate();
    finishJob(updateCancelled);
}

// noCompletion has no case in timerCallback, so the timer leaves the window of a failed job alone.
void JobWorker::failJob()
{
    parts.progress.offerClose();
    finishJob(noCompletion);
}

// Completion timer ----------------------------------------------------------

void JobWorker::waitForRestart(int nextCode, int durationMs)
{
    // Turns the polling timer into one long wait: the next tick comes after durationMs and finds
    // nextCode. startTimer has to come last, because setCompletion stops the timer.
    setCompletion(nextCode);
    parts.bubble.showFor(durationMs);
    startTimer(durationMs);
}

void JobWorker::showBox(const std::string& message)
{
    parts.reporter.showMessage(calyra::messageBoxTitle, message);
}

void JobWorker::leaveUpdateFace()
{
    parts.session.restartWaitOver();
    parts.updatePanelController.uncover();
    parts.reconnect();
}

// The presets could not be read for an automatic backup: nothing has been
// changed, and the job goes on only if the user says so.
void JobWorker::askToGoOnWithoutBackup()
{
    const calyra::QuestionAsker::Question question { "No automatic backup of the presets could be made (" + whyNoBackup
            + "). Nothing has been changed.\n\nGo on without a backup?",
        { goOnWithoutBackupAnswer, stopAnswer } };
    parts.questions.ask(question, [this](std::size_t answer) {
        // Answer 0 is the first text in the question's list, so the order of the two answers there
        // decides which one goes on.
        if (answer == 0) {
            // Set before startJob, since the new thread may reach protect at once.
            withoutBackup = true;
            startJob(jobWithoutBackup.load());
        } else {
            parts.session.log().logNow(Prefix::tight, "Stopped: nothing was changed.");
            parts.progress.offerClose();
        }
    });
}

// The history cannot be written: nothing has been changed, and the job goes
// on only if the user says so.
void JobWorker::askToGoOnWithoutHistory()
{
    const calyra::QuestionAsker::Question question { "Nothing has been changed: " + whyNoHistory
            + ".\n\nGo on without a history entry?",
        { goOnWithoutHistoryAnswer, stopAnswer } };
    parts.questions.ask(question, [this](std::size_t answer) {
        if (answer == 0) {
            // The repeated job starts from its beginning, so it tries the automatic backup again
            // before it comes to the history.
            withoutHistory = true;
            startJob(jobWithoutHistory.load());
        } else {
            parts.session.log().logNow(Prefix::tight, "Stopped: nothing was changed.");
            parts.progress.offerClose();
        }
    });
}

void JobWorker::finishFirmwareUpdate()
{
    const calyra::Outcome finished = parts.session.finishUpdate();
    // The new version has to be in the entry before recordUpdate, which passes the entry on and
    // drops the net.
    updateChange.entry.firmwareAfter = parts.session.lastConnection().info.versionText();
    recordUpdate(finished);
    if (finished.succeeded())
        showBox("Firmware update completed.");
}

// A restart takes two codes. After a firmware update, 104 shows the bubble and sets a tick
// restartWaitMs away; that tick finds 105 and completes the update. The closing cases clear the
// code first, which also stops the timer, so their boxes and reconnections are not repeated at
// every tick.
void JobWorker::timerCallback()
{
    switch (completionCode.load()) {
    case libraryUpdated:
        setCompletion(noCompletion);
        parts.progress.close();
        showBox("Library update complete.");
        break;
    case backupNotMade:
        // Cleared before the question is asked: agreeing starts the job and its timer again, and a
        // setCompletion after that would stop them from being polled.
        setCompletion(noCompletion);
        askToGoOnWithoutBackup();
        break;
    case historyNotWritable:
        setCompletion(noCompletion);
        askToGoOnWithoutHistory();
        break;
    case restoreFinished:
        setCompletion(noCompletion);
        parts.progress.close();
        parts.session.log().logNow(Prefix::spaced, "Restore completed.");
        break;
    case bootloaderRequested:
        waitForRestart(bootloaderRestarted, parts.session.restartWaitMs());
        break;
    case bootloaderRestarted:
        setCompletion(noCompletion);
        parts.session.restartWaitOver();
        parts.updatePanelController.setChoicesVisible(true);
        parts.reconnect();
        break;
    case firmwareUpdated:
        waitForRestart(firmwareRestarted, parts.session.restartWaitMs());
        break;
    case firmwareRestarted:
        setCompletion(noCompletion);
        parts.progress.close();
        leaveUpdateFace();
        // Completed only once the pedal runs its new firmware; one that came
        // back in its bootloader has been told how to finish the update.
        finishFirmwareUpdate();
        break;
    case factoryResetDone:
        waitForRestart(factoryResetRestarted, calyra::factoryResetRestartWaitMs);
        parts.progress.close();
        break;
    case factoryResetRestarted:
        setCompletion(noCompletion);
        showBox("Factory reset completed.");
        parts.reconnect();
        break;
    case firmwareDownloaded:
        setCompletion(noCompletion);
        parts.progress.close();
        showBox("Firmware file downloaded to the Downloads folder.");
        parts.updatePanelController.downloadedPackageReady();
        break;
    case updateCancelled:
        // The window stays covered during this wait; 154 turns into 153, and only that tick
        // uncovers it and reconnects.
        waitForRestart(cancelRestarted, parts.session.restartWaitMs());
        break;
    case cancelRestarted:
        setCompletion(noCompletion);
        parts.session.restartWaitOver();
        parts.updatePanelController.uncover();
        parts.reconnect();
        break;
    default:
        break;
    }
}

} // namespace calyra
