#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace calyra {

// The modal window of the running operation: it holds the link's progress
// bar and status word, so that is what the user watches while a job runs.
// A new window replaces the old one.
class ProgressWindow {
public:
    ProgressWindow(juce::Component& mainWindow, juce::Component& linkView);
    ~ProgressWindow();

    void show(const juce::String& title);
    // Leaves the modal state and hides the window.
    void close();
    // A failed job leaves its window open with its last status word; this
    // gives it a "Close" button. Safe from any thread.
    void offerClose();

    juce::AlertWindow* box() { return window.get(); }

private:
    void addCloseButton();

    juce::Component& owner;
    juce::Component& link;
    std::unique_ptr<juce::AlertWindow> window;
};

} // namespace calyra
