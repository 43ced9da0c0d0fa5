#pragma once

#include "app/Calyra_USB_controller.h"
#include "app/Calyra_prompt_base.h"
#include "flows/ConnectionFlow.h"
#include "update/ui/FirmwareUpdatePanel.h"
#include "flows/FlowReporter.h"
#include "flows/LogClock.h"
#include "theme/ModifiedBubbleTheme.h"
#include "flows/PresetEditFlow.h"
#include "eq/PresetRecord.h"
#include "flows/PresetTitles.h"
#include "theme/Quarto_port_theme.h"
#include "flows/StatusLog.h"
#include "flows/UserFolders.h"
#include "session/PedalSession.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

// The content of the main window. It owns the pedal session, the status log
// and the window's controls, connects at start-up and on "Connect", and is
// itself the worker thread "prog_Thread" that runs the session's long steps,
// whose outcome its 500 ms completion timer turns into what the user sees.
class MainComponent : public juce::Component,
                      public juce::Button::Listener,
                      public juce::Thread,
                      public juce::Timer,
                      public calyra::FlowReporter {
public:
    // What the window talks through and where it keeps its files.
    struct Services {
        calyra::Transport& transport;
        calyra::DiagnosticSink& diagnostics;
        const calyra::LogClock& clock;
        calyra::UserFolders folders;
    };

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

    static constexpr int widthPx = 760;
    static constexpr int heightPx = 355;
    static constexpr int completionPollMs = 500;

    // Runs the start-up: the per-user folders, the controls, the first connection.
    explicit MainComponent(Services services);
    ~MainComponent() override;

    // Connecting: the "Connect" button, and the start-up and automatic
    // reconnections, which also load the local preset list.
    void connect();
    void connectWithLocalPresets();
    // "Start Firmware Update": asks the running pedal to restart in its bootloader.
    void startFirmwareUpdate();

    // The single-preset operations the preset panels call.
    void readSelectedPreset();
    void readSaveSwapDestination(int destination);
    void writeCurrentPreset();
    void acknowledgeParameterChange();

    // The worker and its completion timer.
    void startJob(int code);
    void finishJob(int code);
    void setCompletion(int code);
    void showRebootBubble(int durationMs);

    // The modal window that shows the link's progress bar while a job runs.
    void showProgressWindow(const juce::String& title);
    void closeProgressWindow();

    // The panel that covers the window while the pedal runs its bootloader.
    void setUpdatePanel(std::unique_ptr<calyra::FirmwareUpdatePanel> panel);

    // The menu's backup and restore, each behind its confirmation window.
    void backupPresets();
    void restorePresets();
    // Restores a chosen backup file on the worker, behind the "Restore" window.
    void restoreFrom(const std::filesystem::path& backupFile);

    // FlowReporter: the status log and the message boxes.
    void appendLog(const std::string& line) override;
    void showInformation(const std::string& message) override;
    void showMessage(const std::string& title, const std::string& message) override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    // What the window shows and holds.
    juce::String statusLogText() const { return statusLog.getText(); }
    const char* serialNumber() const { return session.identity().serialNumber.data(); }
    juce::String installedFirmwareVersion() const;
    int jobCodeNow() const { return jobCode.load(); }
    int completionCodeNow() const { return completionCode.load(); }
    int expectedBootMode() const { return session.expectedBootMode(); }
    Calyra_USB_controller& usbController() { return usbLink; }
    const calyra::PresetRecord& currentPresetRecord() const { return currentRecord; }
    calyra::PresetTitles& presetList() { return session.presetTitles(); }
    calyra::PedalSession& pedalSession() { return session; }
    int presetListViewY() const { return presetListViewPositionY; }
    const juce::StringArray& localPresetNameList() const { return localPresetNames; }
    int localPresetFileCount() const { return localPresetFiles; }
    const juce::ComboBox& localPresetComboBox() const { return localPresetBox; }
    juce::AlertWindow* aboutBox() { return aboutWindow.get(); }
    juce::AlertWindow* progressBox() { return progressWindow.get(); }
    juce::AlertWindow* confirmationBox() { return confirmationWindow.get(); }
    calyra::FirmwareUpdatePanel& firmwareUpdatePanel() { return *updatePanel; }
    Calyra_prompt_base& aboutBoxPrompt() { return aboutPrompt; }
    calyra::StatusLog& log() { return session.log(); }
    void showAboutBox();

private:
    void buildControls();
    void runConnection(calyra::ConnectionFlow::Trigger trigger);
    void showBootloaderFace(const calyra::DeviceInfo& info);
    void hideUpdatePanel();
    void loadLocalPresetList();
    void showMenu();
    void menuItemChosen(int itemId);
    juce::Rectangle<int> footerBox() const;

    void wireUpdatePanel();
    void openPackage(const std::filesystem::path& package, calyra::FirmwareSource source);
    void startDownload();
    void downloadFinished(bool succeeded, const std::string& failureReason);

    // Worker thread.
    void run() override;
    void requestBootloader();
    void restoreJobRun();
    void libraryUpdateJobRun();
    void factoryResetJobRun();
    void firmwareUpdateJobRun();
    void cancelUpdateJobRun();
    // After a failed job the progress window gets a button to close it.
    void offerProgressWindowClose();
    void confirm(const juce::String& text, std::function<void()> onConfirmed);
    void onMessageThread(std::function<void()> action);

    // Completion timer.
    void timerCallback() override;
    void reconnectAfterUpdate();

    // Themes first: they must outlive every component that uses them.
    calyra::Quarto_port_theme theme;
    calyra::ModifiedBubbleTheme bubbleTheme;

    calyra::UserFolders folders;

    calyra::PedalSession session;
    Calyra_USB_controller usbLink { session.pedal().link };
    calyra::PresetEditFlow presetEdits;

    juce::TextEditor statusLog;
    juce::TextButton connectButton { "Connect" };
    juce::TextButton menuButton { "Menu" };
    juce::TextButton startUpdateButton { "Start Firmware Update" };
    juce::TextButton quitButton { "Quit" };
    juce::BubbleMessageComponent rebootBubble;
    juce::AttributedString rebootBubbleText;

    juce::PopupMenu menu;
    Calyra_prompt_base aboutPrompt { *this };
    std::unique_ptr<juce::AlertWindow> aboutWindow;
    std::unique_ptr<juce::AlertWindow> progressWindow;
    std::unique_ptr<juce::AlertWindow> confirmationWindow;
    std::unique_ptr<juce::FileChooser> backupChooser;
    std::filesystem::path restoreFile;
    std::unique_ptr<calyra::FirmwareUpdatePanel> updatePanel;

    // Transfer buffer: one preset with its title.
    calyra::OnePresetImage onePreset {};
    calyra::PresetRecord currentRecord = calyra::PresetRecord::withDefaults();
    int presetListViewPositionY = 0;

    // The local preset panel's list of presets kept on this computer.
    juce::ComboBox localPresetBox;
    juce::StringArray localPresetNames;
    int localPresetFiles = 0;

    std::atomic<int> jobCode { noJob };
    std::atomic<int> completionCode { noCompletion };
};
