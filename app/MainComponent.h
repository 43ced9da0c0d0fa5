#pragma once

#include "app/AboutBox.h"
#include "app/EditorView.h"
#include "app/JobWorker.h"
#include "app/LinkProgressBar.h"
#include "app/PlugFollower.h"
#include "app/PresetFileActions.h"
#include "app/ProgressWindow.h"
#include "app/QuestionBox.h"
#include "app/RebootBubble.h"
#include "app/UpdatePanelController.h"
#include "app/WindowReporter.h"
#include "flows/ConnectionFlow.h"
#include "history/ui/HistoryPanel.h"
#include "platform/UserFolders.h"
#include "report/LogClock.h"
#include "report/StatusLog.h"
#include "session/HotPlugRule.h"
#include "session/PedalSession.h"
#include "theme/WindowTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace calyra {

// The content of the main window. It owns the pedal session, the status log
// and the window's controls, and joins them: it connects at start-up and on
// "Connect", and hands the long operations to its worker, the update panel
// to its controller, and the menu's backup and restore to their actions.
class MainComponent : public juce::Component, public juce::TooltipClient, private juce::Button::Listener {
public:
    // What the window talks through and where it keeps its files.
    struct Services {
        calyra::Transport& transport;
        calyra::DiagnosticSink& diagnostics;
        const calyra::LogClock& clock;
        calyra::UserFolders folders;
    };

    static constexpr int widthPx = 760;
    static constexpr int heightPx = 355;

    // Runs the start-up: the per-user folders, the controls, the first connection.
    explicit MainComponent(Services services);
    ~MainComponent() override;

    // Connecting: the "Connect" button, and the start-up and automatic
    // reconnections.
    void connect();
    void connectAutomatically();
    // A pedal was plugged in or pulled out: the header never shows a pedal
    // that is gone, and one that comes back is connected to when nothing
    // the user works on is in the way.
    void pedalPlugged(calyra::HotPlugRule::Change change);
    // With two or more pedals attached, the window asks which one to talk to.
    static constexpr const char* whichPedalQuestion = "Two or more pedals are attached. Which one do you mean?";
    // "Start Firmware Update": asks the running pedal to restart in its bootloader.
    void startFirmwareUpdate();
    // The button asks first: the pedal then answers only the updater.
    static constexpr const char* firmwareUpdateQuestion
        = "Restart the pedal in its bootloader to update its firmware? Until the update is done it answers only "
          "the firmware updater.";
    // The button's first word when no pedal answered the last connection.
    static constexpr const char* noPedalForUpdateMessage
        = "No pedal is connected. Plug the Velmora in by USB and press \"Connect\", then start the firmware update.";
    // Quit, Restore and the firmware face replace the editor's edits: each
    // waits until they are written or given up. Quitting while the pedal
    // waits in its bootloader asks first, "Quit" or "Go back".
    void requestQuit(std::function<void()> quit);
    static constexpr const char* quitAnswer = "Quit";
    static constexpr const char* goBackAnswer = "Go back";
    // The window's two faces: the firmware updater (760 x 355, the start-up
    // face) and the editor view with the preset and EQ panels.
    void showEditorFace(bool shown);
    bool showsEditorFace() const { return editorFaceShown; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Over the header's serial number line: the name of the backup file
    // standing in for the pedal, whole, where the line had to shorten it.
    juce::String getTooltip() override;

    // The parts of the window.
    calyra::PedalSession& pedalSession() { return session; }
    calyra::StatusLog& log() { return session.log(); }
    WindowReporter& reporter() { return windowReporter; }
    JobWorker& worker() { return jobWorker; }
    UpdatePanelController& updateController() { return updatePanelController; }
    PresetFileActions& presetFiles() { return presetFileActions; }
    ProgressWindow& progressWindow() { return progress; }
    AboutBox& aboutBox() { return about; }
    LinkProgressBar& linkProgressBar() { return linkBar; }
    calyra::FirmwareUpdatePanel& firmwareUpdatePanel() { return *updatePanelController.panel(); }
    // The editor view is built when first asked for: the start-up face
    // shows none of it.
    calyra::EditorView& editorView();
    juce::DialogWindow* historyDialog() { return historyWindow.getComponent(); }

    // What the window shows.
    // The status log's lines, each ending in its line break.
    juce::String statusLogText() const { return statusLog.isEmpty() ? juce::String() : statusLog.getText() + "\n"; }
    // A backup file in the pedal's place is named where the serial number goes.
    const char* serialNumber() const
    {
        if (shownPedalLeft)
            return "";
        const char* serial = session.identity().serialNumber.data();
        return serial[0] != '\0' && session.standIn() ? session.standIn()->fileName.c_str() : serial;
    }
    int expectedBootMode() const { return session.expectedBootMode(); }

private:
    void buildControls();
    void buildEditorView();
    void runConnection(calyra::ConnectionFlow::Trigger trigger, bool askAmongSeveral);
    // Asks which of the pedals attached to connect to, then connects to it.
    void askWhichPedal(calyra::ConnectionFlow::Trigger trigger);
    calyra::HotPlugRule::WindowState plugState();
    void showBootloaderFace(const calyra::DeviceInfo& info);
    void buttonClicked(juce::Button* button) override;
    void askToStartFirmwareUpdate();
    std::string bootloaderQuitQuestion() const;
    void showMenu();
    void menuItemChosen(int itemId);
    // "History…": the pedal's changes in a window of their own.
    void showHistory();
    juce::Rectangle<int> footerBox() const;

    static constexpr int tooltipDelayMs = 600;

    // The theme first: it must outlive every component that uses it.
    calyra::WindowTheme theme;
    calyra::UserFolders folders;
    calyra::DiagnosticSink& diagnostics;

    juce::TextEditor statusLog;
    WindowReporter windowReporter { statusLog, *this };
    calyra::PedalSession session;
    LinkProgressBar linkBar { session.pedal().link };

    juce::TextButton connectButton { "Connect" };
    juce::TextButton menuButton { "Menu" };
    juce::TextButton startUpdateButton { "Start Firmware Update" };
    juce::TextButton quitButton { "Quit" };
    RebootBubble rebootBubble;
    juce::PopupMenu menu;

    ProgressWindow progress { *this, linkBar };
    AboutBox about { *this };
    calyra::QuestionBox questions { *this };
    JobWorker jobWorker;
    UpdatePanelController updatePanelController;
    PresetFileActions presetFileActions;
    std::unique_ptr<calyra::EditorView> editor;
    bool editorFaceShown = false;
    juce::Component::SafePointer<juce::DialogWindow> historyWindow;
    // A connection found the pedal in its application and read its presets.
    bool pedalPresetsRead = false;
    // The pedal the header showed was pulled out.
    bool shownPedalLeft = false;
    PlugFollower plugFollower { [this](calyra::HotPlugRule::Change change) { pedalPlugged(change); } };
    // Shows the explanation of whatever control the pointer rests on, a
    // disabled one's reason above all; on the desktop, so that it may reach
    // past the window's edge.
    juce::TooltipWindow tooltips { nullptr, tooltipDelayMs };
};

} // namespace calyra
