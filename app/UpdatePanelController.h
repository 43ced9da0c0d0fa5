#pragma once

#include "app/LinkProgressBar.h"
#include "app/ProgressWindow.h"
#include "app/WindowReporter.h"
#include "report/QuestionAsker.h"
#include "session/PedalSession.h"
#include "update/ui/FirmwareUpdatePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace calyra {

class JobWorker;

// The update panel that covers the window while the pedal runs its
// bootloader, joined to the session: a package the user picked or
// downloaded is opened and shown, "Update to ..." programs it on the worker,
// "Cancel" lets the pedal go back to its application.
class UpdatePanelController {
public:
    struct Parts {
        juce::Component& mainWindow;
        calyra::PedalSession& session;
        LinkProgressBar& linkView;
        ProgressWindow& progress;
        WindowReporter& reporter;
        JobWorker& worker;
        calyra::QuestionAsker& questions;
    };

    explicit UpdatePanelController(Parts parts);

    // Replaces the panel (the window starts with the program's own).
    void setPanel(std::unique_ptr<calyra::FirmwareUpdatePanel> panel);
    calyra::FirmwareUpdatePanel* panel() { return updatePanel.get(); }

    // The pedal answered in its bootloader: the panel covers the window and
    // shows the installed version.
    void cover(const calyra::DeviceInfo& info);
    // Hides the package text, both action buttons and the panel.
    void uncover();
    void setChoicesVisible(bool visible);
    // The downloaded package is in the Downloads folder: the panel opens it.
    void downloadedPackageReady();
    // The download job: the panel fetches the newest package.
    void startDownloadOnWorker();
    void layOut();

private:
    void wire();
    void openPackage(const std::filesystem::path& package, calyra::FirmwareSource source);
    // "Update to ...": a package older than the installed firmware, or the
    // same, is asked about first, naming both versions.
    void confirmVersionStep();
    void startUpdate();
    void startDownload();
    void downloadFinished(const calyra::Outcome& outcome);

    Parts parts;
    std::unique_ptr<calyra::FirmwareUpdatePanel> updatePanel;
};

} // namespace calyra
