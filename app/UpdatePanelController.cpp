/*
 * Joins the firmware panel's callbacks to the session, the worker and the progress window. A
 * package file goes through openPackage, and the panel shows the result. An update request passes
 * the version check before the firmware job starts. A download begins with a worker job, the panel
 * does the fetching, and downloadFinished settles the status and ends the job. The panel can be
 * absent, so the methods called from outside test for it first.
 */
#include "app/UpdatePanelController.h"

#include "app/JobWorker.h"
#include "report/FlowReporter.h"
#include "update/FirmwareVersionStep.h"

namespace calyra {

namespace {
constexpr const char* downloadingText = "Downloading firmware file...";
constexpr const char* cancelAnswer = "Cancel";
} // namespace

UpdatePanelController::UpdatePanelController(Parts windowParts)
    : parts(windowParts)
{
}

void UpdatePanelController::setPanel(std::unique_ptr<calyra::FirmwareUpdatePanel> panel)
{
    // The old panel is taken out of the window before the assignment below destroys it. A null
    // argument just leaves the controller without a panel.
    if (updatePanel != nullptr)
        parts.mainWindow.removeChildComponent(updatePanel.get());
    updatePanel = std::move(panel);
    if (updatePanel == nullptr)
        return;
    // addChildComponent does not make the panel visible; cover does that later.
    parts.mainWindow.addChildComponent(*updatePanel);
    layOut();
    wire();
}

void UpdatePanelController::layOut()
{
    if (updatePanel != nullptr)
        updatePanel->setBounds(parts.mainWindow.getLocalBounds());
}

void UpdatePanelController::wire()
{
    // These handlers belong to the panel object, so each new panel has to be wired again.
    updatePanel->onFileReady
        = [this](const std::filesystem::path& package, calyra::FirmwareSource source) { openPackage(package, source); };
    updatePanel->onDownloadRequested = [this] { startDownload(); };
    updatePanel->onDownloadProgress
        = [this](double fraction) { parts.session.pedal().link.setStatus(fraction, downloadingText); };
    updatePanel->onDownloadFinished = [this](const calyra::Outcome& outcome) { downloadFinished(outcome); };
    updatePanel->onDownloadDiagnostic
        = [this](const std::string& line) { parts.session.pedal().link.print(line.c_str()); };
    updatePanel->onUpdateNow = [this] { confirmVersionStep(); };
    updatePanel->onCancel = [this] {
        // The panel is hidden right away, without waiting for the cancel job to run.
        uncover();
        parts.worker.startJob(JobWorker::cancelUpdateJob);
    };
}

void UpdatePanelController::confirmVersionStep()
{
    const calyra::FirmwareVersionStep step(parts.session.identity(), parts.session.packageInfo());
    const std::string question = step.askAgain();
    // An empty question means there is nothing to confirm, and the update starts at once.
    if (question.empty()) {
        startUpdate();
        return;
    }
    // If packageText() gives "1.2", an older package offers "Go back to 1.2"; any other package
    // that is asked about offers "Write it again".
    const bool older = step.direction() == calyra::FirmwareVersionStep::Direction::older;
    const std::string goOn = older ? "Go back to " + step.packageText() : "Write it again";
    parts.questions.ask({ question, { goOn, cancelAnswer } }, [this](std::size_t answer) {
        if (answer == 0)
            startUpdate();
    });
}

void UpdatePanelController::startUpdate()
{
    parts.progress.show("Firmware Update");
    parts.worker.startJob(JobWorker::firmwareUpdateJob);
}

void UpdatePanelController::cover(const calyra::DeviceInfo& info)
{
    if (updatePanel == nullptr)
        return;
    updatePanel->setInstalledVersion(info.versionText());
    updatePanel->setEnabled(true);
    // The window may have changed size since the last layout, so the bounds are taken again before
    // the panel is shown.
    layOut();
    updatePanel->setVisible(true);
    // False brings the panel forward without giving it the keyboard focus.
    updatePanel->toFront(false);
}

void UpdatePanelController::uncover()
{
    if (updatePanel == nullptr)
        return;
    updatePanel->hideUpdateActions();
    updatePanel->setVisible(false);
}

void UpdatePanelController::setChoicesVisible(bool visible)
{
    if (updatePanel != nullptr)
        updatePanel->setChoicesVisible(visible);
}

void UpdatePanelController::downloadedPackageReady()
{
    if (updatePanel == nullptr)
        return;
    updatePanel->setChoicesVisible(false);
    updatePanel->downloadedFileReady();
}

void UpdatePanelController::startDownloadOnWorker()
{
    if (updatePanel != nullptr)
        updatePanel->startDownload();
}

void UpdatePanelController::openPackage(const std::filesystem::path& package, calyra::FirmwareSource source)
{
    // Success and failure both reach the panel, since the Expected carries either the header or
    // the error.
    const calyra::Expected<calyra::PackageHeader> opened = parts.session.openPackage(package, source);
    if (updatePanel != nullptr)
        updatePanel->showPackage(opened);
}

void UpdatePanelController::startDownload()
{
    // Passing the bar's present value changes the status word while the bar stays where it is.
    parts.session.pedal().link.setStatus(parts.linkView.statusValue(), downloadingText);
    parts.progress.show("Firmware Download");
    parts.worker.startJob(JobWorker::downloadStartJob);
}

// The download's own thread ends the download: a finished one goes on to
// open the package; a failed one is told as it is, and the choices come back.
void UpdatePanelController::downloadFinished(const calyra::Outcome& outcome)
{
    // Both outcomes call finishJob last, after the status is set, and differ in the completion
    // they pass.
    if (outcome.succeeded()) {
        parts.session.pedal().link.setStatus(1.0, downloadingText);
        parts.worker.finishJob(JobWorker::firmwareDownloaded);
        return;
    }
    parts.reporter.showMessage(
        calyra::messageBoxTitle, "The firmware file could not be downloaded: " + outcome.context());
    parts.session.pedal().link.setStatus(1.0, "Download error.");
    parts.progress.offerClose();
    // This runs on the download's own thread, so the panel change is sent to the message thread.
    // offerClose makes that hop by itself.
    parts.reporter.onMessageThread([this] { setChoicesVisible(true); });
    parts.worker.finishJob(JobWorker::noCompletion);
}

} // namespace calyra
