#include "history/ui/HistoryPanel.h"

#include "history/HistoryWords.h"
#include "session/SafetyNet.h"

namespace calyra {

namespace {
constexpr int marginPx = 8;
constexpr int rowHeightPx = 22;
constexpr int buttonHeightPx = 28;
constexpr int buttonWidthPx = 120;
} // namespace

HistoryPanel::HistoryPanel(PedalSession& pedalSession, UserFolders userFolders, Hooks panelHooks)
    : session(pedalSession)
    , folders(std::move(userFolders))
    , hooks(std::move(panelHooks))
{
    list.setComponentID("historyList");
    list.setRowHeight(rowHeightPx);
    note.setComponentID("historyNote");
    bringBackButton.setComponentID("bringBackButton");
    bringBackButton.onClick = [this] { bringBack(); };
    addAndMakeVisible(list);
    addAndMakeVisible(note);
    addAndMakeVisible(bringBackButton);
    setSize(widthPx, heightPx);
    reload();
}

HistoryPanel::~HistoryPanel()
{
    list.setModel(nullptr);
}

void HistoryPanel::reload()
{
    const HistoryFile::Reading reading = SafetyNet(session, folders).history().read();
    entries = reading.entries;
    note.setText(!reading.outcome.succeeded() ? juce::String(reading.outcome.context())
            : !reading.damage.empty()         ? juce::String(reading.damage.front())
            : entries.empty()                 ? juce::String("No change to this pedal has been recorded yet.")
                              : juce::String("Newest first. Choose a change to bring back the presets it replaced."),
        juce::dontSendNotification);
    list.updateContent();
    list.deselectAllRows();
    updateButton();
    repaint();
}

void HistoryPanel::resized()
{
    auto area = getLocalBounds().reduced(marginPx);
    auto bottom = area.removeFromBottom(buttonHeightPx);
    bringBackButton.setBounds(bottom.removeFromRight(buttonWidthPx));
    note.setBounds(bottom.withTrimmedRight(marginPx));
    area.removeFromBottom(marginPx);
    list.setBounds(area);
}

int HistoryPanel::getNumRows()
{
    return static_cast<int>(entries.size());
}

void HistoryPanel::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row < 0 || row >= getNumRows())
        return;
    if (selected)
        g.fillAll(findColour(juce::TextEditor::highlightColourId));
    g.setColour(findColour(juce::ListBox::textColourId));
    g.setFont(juce::Font(juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain));
    g.drawText(juce::String::fromUTF8(HistoryWords::line(entries[static_cast<std::size_t>(row)]).c_str()), 4, 0,
        width - 8, height, juce::Justification::centredLeft, true);
}

void HistoryPanel::selectedRowsChanged(int)
{
    updateButton();
}

void HistoryPanel::updateButton()
{
    const int row = list.getSelectedRow();
    const bool chosen = row >= 0 && row < getNumRows();
    const bool replacedPresets = chosen && !entries[static_cast<std::size_t>(row)].presets.empty();
    bringBackButton.setEnabled(replacedPresets);
    bringBackButton.setTooltip(!chosen ? "Choose a change in the list to bring back the presets it replaced."
            : !replacedPresets         ? "This change replaced no presets: there is nothing to bring back."
                                       : "Puts back the presets this change replaced, exactly as they were.");
}

void HistoryPanel::bringBack()
{
    const int row = list.getSelectedRow();
    if (row < 0 || row >= getNumRows())
        return;
    if (hooks.jobRunning && hooks.jobRunning()) {
        tell("A job is running on the pedal. Bring the change back once it has ended.");
        return;
    }
    const std::uint64_t id = entries[static_cast<std::size_t>(row)].id;
    SafetyNet::Change change;
    const Outcome reverted = SafetyNet(session, folders).revert(id, change);
    reload();
    if (hooks.presetsChanged)
        hooks.presetsChanged();
    tell(reverted.succeeded()
            ? "Change " + juce::String(id) + " brought back."
            : "Change " + juce::String(id) + " could not be brought back: " + juce::String(reverted.context()) + ".");
}

void HistoryPanel::tell(const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::InfoIcon, "History", message, "OK", this);
}

} // namespace calyra
