#pragma once

#include "app/LaunchOptions.h"
#include "app/MainWindow.h"
#include "device/SilentDiagnostics.h"
#include "device/StreamDiagnostics.h"
#include "report/SystemLogClock.h"
#include "result/Outcome.h"
#include "session/PedalTransport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace calyra {

// The window program: picks the real or the simulated pedal or a backup file
// in its place, opens the main window, and refuses to quit while a device
// operation's modal window is up.
class Application : public juce::JUCEApplication {
public:
    Application();

    // "calyra": the window's class on the desktop.
    const juce::String getApplicationName() override;
    // The whole name, as the About box and the window title show it.
    const juce::String getApplicationVersion() override;
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    std::vector<std::string> commandLineArguments() const;
    void takeScreenshot(const std::string& pngFile);
    void refuseToStart(const Outcome& refusal, bool unattended);

    calyra::SystemLogClock clock;
    // The diagnostic lines go to standard error with -v, nowhere without.
    calyra::StreamDiagnostics verboseDiagnostics;
    calyra::SilentDiagnostics silentDiagnostics;
    std::unique_ptr<calyra::PedalTransport> pedalTransport;
    std::unique_ptr<MainWindow> mainWindow;
};

} // namespace calyra
