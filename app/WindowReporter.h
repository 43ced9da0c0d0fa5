#pragma once

#include "report/FlowReporter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace calyra {

// What the flows tell the user, shown in the window: log lines in the status
// log, messages in boxes centred on the main window. The worker's jobs report
// through the same calls: what they tell reaches the window on the message
// thread, in order.
class WindowReporter : public calyra::FlowReporter {
public:
    WindowReporter(juce::TextEditor& statusLog, juce::Component& mainWindow);

    void appendLog(const std::string& line) override;
    void showInformation(const std::string& message) override;
    void showMessage(const std::string& title, const std::string& message) override;

    // Runs `action` on the message thread: now when called there, later
    // otherwise, and never once the main window is gone.
    void onMessageThread(std::function<void()> action);

private:
    void showBox(const juce::String& title, const juce::String& message);
    // The log's last line sits at its bottom edge, whole, not a blank line below it.
    void showNewestLine();

    juce::TextEditor& log;
    juce::Component& window;
};

} // namespace calyra
