#pragma once

#include "flows/PackageOpenFlow.h"
#include "result/Outcome.h"
#include "update/FirmwarePackageInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <functional>
#include <string>

namespace calyra {

// What the main component asks of the panel that covers the window while the
// pedal runs its bootloader, and what the panel asks of its owner. The panel
// never talks to the pedal: it raises these callbacks, and its owner opens
// packages, downloads and updates.
class FirmwareUpdatePanel : public juce::Component {
public:
    // A package file is ready to be opened: the one the user picked or the
    // one just downloaded. The owner opens it and hands the result to showPackage.
    std::function<void(const std::filesystem::path& package, FirmwareSource source)> onFileReady;
    // "I do not have the files.": the owner shows its progress window and
    // calls startDownload on its worker.
    std::function<void()> onDownloadRequested;
    // How far the download is, 0 to 1 (on the download's own thread).
    std::function<void(double fraction)> onDownloadProgress;
    // The download ended; a failure's context says why in words for the
    // user (on the download's own thread).
    std::function<void(const Outcome& outcome)> onDownloadFinished;
    // A line of the download's progress for the diagnostic channel (on the
    // download's own thread).
    std::function<void(const std::string& line)> onDownloadDiagnostic;
    // "Update to ...": the owner programs the opened package.
    std::function<void()> onUpdateNow;
    // "Cancel": the owner lets the pedal leave its bootloader.
    std::function<void()> onCancel;

    // The pedal's installed firmware, "%d.%d.%d".
    virtual void setInstalledVersion(const juce::String& versionText) = 0;
    // The two choices: the package is at hand, or it has to be downloaded.
    virtual void setChoicesVisible(bool visible) = 0;
    // An opened package: its text, "Update to " + its version and "Cancel".
    virtual void showPackage(const Expected<PackageHeader>& opened) = 0;
    // Hides the package text and the "Update now" and "Cancel" buttons.
    virtual void hideUpdateActions() = 0;
    // The downloaded package is in the Downloads folder: open it.
    virtual void downloadedFileReady() = 0;
    // Starts fetching the newest package; runs on the owner's worker.
    virtual void startDownload() = 0;
    // The package the update button belongs to, and where its blocks lie; the
    // update records in it that Block A is done.
    virtual std::filesystem::path packagePath() const = 0;
    virtual FirmwarePackageInfo& packageInfo() = 0;
};

} // namespace calyra
