#pragma once

#include "history/HistoryEntry.h"
#include "platform/UserFolders.h"
#include "session/PedalSession.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace calyra {

// "History…": the pedal's changes, newest first, as the command line lists
// them. Choosing one offers "Bring back", which puts back the presets that
// change replaced; while a job runs on the pedal it is refused in words.
class HistoryPanel : public juce::Component, private juce::ListBoxModel {
public:
    struct Hooks {
        // True while a job runs on the pedal.
        std::function<bool()> jobRunning;
        // After a change was brought back: the window shows the presets anew.
        std::function<void()> presetsChanged;
    };

    static constexpr int widthPx = 720;
    static constexpr int heightPx = 360;

    HistoryPanel(PedalSession& session, UserFolders folders, Hooks hooks);
    ~HistoryPanel() override;

    // Reads the history again.
    void reload();
    void resized() override;

    const std::vector<HistoryEntry>& shownEntries() const { return entries; }

private:
    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void bringBack();
    void updateButton();
    void tell(const juce::String& message);

    PedalSession& session;
    UserFolders folders;
    Hooks hooks;
    std::vector<HistoryEntry> entries;
    juce::ListBox list { "History", this };
    juce::Label note;
    juce::TextButton bringBackButton { "Bring back" };
};

} // namespace calyra
