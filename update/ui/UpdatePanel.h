#pragma once

#include "flows/PackageOpenFlow.h"
#include "update/FirmwarePackage.h"
#include "update/FirmwarePackageInfo.h"
#include "update/ui/FirmwareUpdatePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace calyra {

// The panel that covers the main window while the pedal runs its bootloader.
// It shows the installed firmware, lets the user say whether a package is at
// hand or has to be downloaded, shows the opened package's text and then
// offers "Update to <version>" and "Cancel".
//
// The panel never talks to the pedal: it raises its callbacks, and its owner
// opens packages, downloads and updates.
class UpdatePanel : public FirmwareUpdatePanel, private juce::Button::Listener {
public:
    // Fetches the newest package; defined in Downloader.h.
    struct Downloader;

    // The name the downloaded package is saved under in the Downloads folder.
    static constexpr const char* downloadedFileName = "velmora-newest-firmware.fdt";
    static juce::File downloadTargetIn(const std::string& downloadsFolder);

    // Component ids of the children, for owners and tests that look them up.
    static constexpr const char* updateButtonId = "updateButton";
    static constexpr const char* cancelButtonId = "cancelButton";
    static constexpr const char* browseChoiceId = "browseChoice";
    static constexpr const char* downloadChoiceId = "downloadChoice";
    static constexpr const char* packageTextBoxId = "packageTextBox";
    static constexpr const char* installedVersionLabelId = "installedVersionLabel";

    // `downloadUrl` is fetched into `downloadTarget` when the user has no files.
    UpdatePanel(const juce::URL& downloadUrl, const juce::File& downloadTarget);
    ~UpdatePanel() override;

    // The pedal's firmware, "%d.%d.%d".
    void setInstalledVersion(const juce::String& versionText) override;
    // The two choices: the package is at hand, or it has to be downloaded.
    void setChoicesVisible(bool visible) override;
    // An opened package: its text, "Update to " + its whole version text and
    // "Cancel". A package that failed to open offers the two choices again
    // and never the update button.
    void showPackage(const Expected<PackageHeader>& opened) override;
    // Hides the package text and the "Update now" and "Cancel" buttons.
    void hideUpdateActions() override;
    // The file dialog's answer; an empty file means the dialog was cancelled.
    void packageChosen(const juce::File& package);
    // The download finished well: offers the downloaded file to be opened.
    void downloadedFileReady() override;
    // Starts fetching the newest package into the download target. Runs on
    // the owner's worker; the downloader's finished callback tells the end.
    void startDownload() override;

    // The package whose update button is shown, and where it came from.
    FirmwarePackageInfo& packageInfo() override { return info; }
    std::filesystem::path packagePath() const override { return openedPackage; }
    FirmwareSource firmwareSource() const { return openedSource; }
    Downloader& downloader() { return *packageDownloader; }

    juce::String newVersionText() const { return newVersionLabel.getText(); }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

private:
    void buttonClicked(juce::Button* button) override;
    void browseForPackage();
    void requestDownload();
    void offerPackage(const std::filesystem::path& package, FirmwareSource source);
    void appendPackageText(const PackageHeader& opened);

    juce::TextButton updateButton { "Update now" };
    juce::TextButton browseChoice { "I have the update\nfile ready." };
    juce::TextButton downloadChoice { "I do not have\nthe files." };
    juce::TextButton cancelButton { "Cancel" };
    juce::Label installedVersionLabel;
    juce::Label newVersionLabel;
    juce::TextEditor packageTextBox;
    // Made when "Browse" is clicked: making one looks for the desktop's file
    // dialog programs, which costs every start-up two processes otherwise.
    std::unique_ptr<juce::FileChooser> fileChooser;

    juce::File downloadTarget;
    std::unique_ptr<Downloader> packageDownloader;

    FirmwarePackageInfo info;

    // The file last offered to the owner, and the one whose package is shown.
    std::filesystem::path offeredPackage;
    FirmwareSource offeredSource = browsedPackage;
    std::filesystem::path openedPackage;
    FirmwareSource openedSource = browsedPackage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UpdatePanel)
};

} // namespace calyra
