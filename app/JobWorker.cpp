#include "app/JobWorker.h"

#include "app/UpdatePanelController.h"
#include "flows/FactoryResetFlow.h"
#include "flows/LibraryUpdateFlow.h"
#include "flows/RebootWaits.h"
#include "flows/RestoreFlow.h"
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
    constexpr int stopTimeoutMs = 5000;
    stopThread(stopTimeoutMs);
    stopTimer();
}

void JobWorker::startJob(int code)
{
    jobCode = code;
    startThread();
    startTimer(completionPollMs);
}

void JobWorker::finishJob(int code)
{
    completionCode = code;
    jobCode = noJob;
    signalThreadShouldExit();
}

void JobWorker::setCompletion(int code)
{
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
        parts.updates.startDownloadOnWorker();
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
    finishJob(parts.session.requestBootloader().succeeded() ? bootloaderRequested : bootloaderRequestNotSent);
}

void JobWorker::restore()
{
    const auto outcome = calyra::RestoreFlow(parts.session.pedal(), parts.session.log()).run(restoreFile);
    if (outcome == calyra::RestoreFlow::Outcome::completed)
        finishJob(restoreFinished);
    else
        failJob();
}

void JobWorker::updateLibrary()
{
    if (!parts.session.checkPedalItself().succeeded()) {
        failJob();
        return;
    }
    calyra::LibraryUpdateFlow flow(parts.session.pedal(), parts.session.log());
    if (flow.run(calyra::LibraryFiles::defaultFolder()).succeeded())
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
    calyra::FactoryResetFlow flow(parts.session.pedal(), parts.session.log());
    if (flow.run(calyra::LibraryFiles::defaultFolder()) == calyra::FactoryResetFlow::Outcome::completed)
        finishJob(factoryResetDone);
    else
        failJob();
}

void JobWorker::updateFirmware()
{
    if (parts.session.updateFirmware().succeeded())
        finishJob(firmwareUpdated);
    else
        failJob();
}

void JobWorker::cancelUpdate()
{
    parts.session.cancelUpdate();
    finishJob(updateCancelled);
}

void JobWorker::failJob()
{
    parts.progress.offerClose();
    finishJob(noCompletion);
}

// Completion timer ----------------------------------------------------------

void JobWorker::waitForRestart(int nextCode, int durationMs)
{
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
    parts.updates.uncover();
    parts.reconnect();
}

void JobWorker::timerCallback()
{
    switch (completionCode.load()) {
    case libraryUpdated:
        setCompletion(noCompletion);
        parts.progress.close();
        showBox("Library update complete.");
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
        parts.updates.setChoicesVisible(true);
        parts.reconnect();
        break;
    case firmwareUpdated:
        parts.session.log().logNow(Prefix::spaced, "Firmware update completed.");
        waitForRestart(firmwareRestarted, parts.session.restartWaitMs());
        break;
    case firmwareRestarted:
        setCompletion(noCompletion);
        parts.progress.close();
        showBox("Firmware update completed.");
        leaveUpdateFace();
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
        parts.updates.downloadedPackageReady();
        break;
    case updateCancelled:
        waitForRestart(cancelRestarted, parts.session.restartWaitMs());
        break;
    case cancelRestarted:
        setCompletion(noCompletion);
        parts.session.restartWaitOver();
        parts.updates.uncover();
        parts.reconnect();
        break;
    default:
        break;
    }
}

} // namespace calyra
