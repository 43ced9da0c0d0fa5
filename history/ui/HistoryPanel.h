#pragma once

#include "history/HistoryEntry.h"
#include "platform/UserFolders.h"
#include "report/QuestionAsker.h"
#include "session/PedalSession.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace calyra {

// "History…": the pedal's changes, newest first, as the command line lists
// them but in the user's local time; a line cut short shows whole as its
// tooltip. Choosing one offers "Bring back", which asks first, naming the
// change and the presets it writes, then puts back the presets that change
// replaced; while a job runs on the pedal it is refused in words.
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

    static constexpr const char* bringBackAnswer = "Bring back";
    static constexpr const char* cancelAnswer = "Cancel";

    HistoryPanel(PedalSession& session, UserFolders folders, QuestionAsker& questions, Hooks hooks);
    ~HistoryPanel() override;

    // Reads the history again.
    void reload();
    void resized() override;

    const std::vector<HistoryEntry>& shownEntries() const { return entries; }
    // A row as the list shows it, its time in the user's local time.
    juce::String rowText(int row) const;
    // "Bring back change 3, the rename of …?": the change and every preset it writes.
    static std::string bringBackQuestion(const HistoryEntry& entry);

private:
    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;
    juce::String getTooltipForRow(int row) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void bringBack();
    void bringBackAfterAsking(std::uint64_t id);
    // Going back while a job works on the pedal would write between its exchanges.
    bool refusedWhileAJobRuns();
    void close();
    void updateButton();
    void tell(const juce::String& message);

    PedalSession& session;
    UserFolders folders;
    QuestionAsker& questions;
    Hooks hooks;
    std::vector<HistoryEntry> entries;
    juce::ListBox list { "History", this };
    juce::Label note;
    juce::TextButton bringBackButton { bringBackAnswer };
    juce::TextButton closeButton { "Close" };
};

} // namespace calyra
