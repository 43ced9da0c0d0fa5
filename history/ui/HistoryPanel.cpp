/*
 * Shows a pedal's recorded changes in a list and lets the user take one back. reload() fills the
 * entries that the list's rows, tooltips and button state are drawn from, so a row number means
 * something only until the next reload. Bringing back runs in two halves: bringBack() asks the
 * question, and the answer later calls bringBackAfterAsking(), which reverts, reloads, notifies
 * the window and reports the outcome. Both halves refuse while a job runs.
 */
#include "history/ui/HistoryPanel.h"

#include "history/HistoryWords.h"
#include "session/SafetyNet.h"
#include "window/ui/KeyboardFocusReturn.h"

namespace calyra {

namespace {
constexpr int marginPx = 8;
constexpr int rowHeightPx = 22;
constexpr int buttonHeightPx = 28;
constexpr int buttonWidthPx = 120;
constexpr std::size_t presetsNamedWithTitles = 4;

// "2026-12-16 05:10:05": the clock the user lives by, as the status log shows it.
std::string localTimeText(std::int64_t timeSeconds)
{
    // juce::Time counts in milliseconds, the entry in seconds.
    return juce::Time(timeSeconds * 1000).formatted("%Y-%m-%d %H:%M:%S").toStdString();
}

// "preset 5 'Lead'", "presets 5 'Lead', 6 'Pad'", "12 presets: 1, 2, 3, …".
std::string presetsWritten(const std::vector<PresetBefore>& presets)
{
    std::string words;
    // Above four presets the titles are dropped but every number is still written, because the
    // question must name all that will be overwritten.
    if (presets.size() > presetsNamedWithTitles) {
        words = std::to_string(presets.size()) + " presets:";
        for (std::size_t i = 0; i < presets.size(); ++i)
            words += (i == 0 ? " " : ", ") + std::to_string(presets[i].number + 1);
        return words;
    }
    words = presets.size() == 1 ? "preset " : "presets ";
    for (std::size_t i = 0; i < presets.size(); ++i)
        words += (i == 0 ? "" : ", ") + std::to_string(presets[i].number + 1) + " '" + HistoryWords::title(presets[i])
            + "'";
    return words;
}
} // namespace

HistoryPanel::HistoryPanel(
    PedalSession& pedalSession, UserFolders userFolders, QuestionAsker& questionAsker, Hooks panelHooks)
    : session(pedalSession)
    , folders(std::move(userFolders))
    , questions(questionAsker)
    , hooks(std::move(panelHooks))
{
    list.setComponentID("historyList");
    list.setRowHeight(rowHeightPx);
    note.setComponentID("historyNote");
    bringBackButton.setComponentID("bringBackButton");
    bringBackButton.onClick = [this] { bringBack(); };
    closeButton.setComponentID("closeHistoryButton");
    closeButton.setTooltip("Closes the history. Nothing on the pedal changes.");
    closeButton.onClick = [this] { close(); };
    addAndMakeVisible(list);
    addAndMakeVisible(note);
    addAndMakeVisible(closeButton);
    addAndMakeVisible(bringBackButton);
    // Setting the size calls resized(), which places the children added above.
    setSize(widthPx, heightPx);
    reload();
}

HistoryPanel::~HistoryPanel()
{
    // The list is a member and outlives this body; without this it would still point to a panel
    // being torn down as its model.
    list.setModel(nullptr);
}

void HistoryPanel::reload()
{
    const Expected<HistoryFile::Reading> reading = SafetyNet(session, folders).history().read();
    entries = reading->entries;
    // The first case that applies wins: a failed read, then damage, then an empty history, then
    // the hint. Only the first damaged span is told, while the entries that could be read are
    // still listed.
    note.setText(!reading.succeeded()  ? juce::String(reading.outcome().context())
            : !reading->damage.empty() ? juce::String(reading->damage.front())
            : entries.empty()          ? juce::String("No change to this pedal has been recorded yet.")
                              : juce::String("Newest first. Choose a change to bring back the presets it replaced."),
        juce::dontSendNotification);
    list.updateContent();
    // A new change goes on top and shifts the others down, so a kept selection could point at a
    // different change.
    list.deselectAllRows();
    // Called directly, so that the button is right even if the list reports no change of
    // selection.
    updateButton();
    repaint();
}

void HistoryPanel::resized()
{
    // The bottom strip is cut from the right and the note gets what remains. At 720 by 360 the
    // buttons start at x 592 and 464, the note is 448 wide and the list 308 high.
    auto area = getLocalBounds().reduced(marginPx);
    auto bottom = area.removeFromBottom(buttonHeightPx);
    bringBackButton.setBounds(bottom.removeFromRight(buttonWidthPx));
    bottom.removeFromRight(marginPx);
    closeButton.setBounds(bottom.removeFromRight(buttonWidthPx));
    note.setBounds(bottom.withTrimmedRight(marginPx));
    area.removeFromBottom(marginPx);
    list.setBounds(area);
}

int HistoryPanel::getNumRows()
{
    return static_cast<int>(entries.size());
}

juce::String HistoryPanel::rowText(int row) const
{
    // The list may ask about a row that holds no entry; it then gets an empty text.
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return {};
    const HistoryEntry& entry = entries[static_cast<std::size_t>(row)];
    return juce::String::fromUTF8(HistoryWords::line(entry, localTimeText(entry.timeSeconds)).c_str());
}

void HistoryPanel::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row < 0 || row >= getNumRows())
        return;
    if (selected)
        g.fillAll(findColour(juce::TextEditor::highlightColourId));
    g.setColour(findColour(juce::ListBox::textColourId));
    g.setFont(juce::Font(juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain));
    // Four pixels stay free on either side; the final true shortens an overlong line with an
    // ellipsis.
    g.drawText(rowText(row), 4, 0, width - 8, height, juce::Justification::centredLeft, true);
}

// A line too long for the list (a backup's path) ends in "…" there; its
// tooltip holds it whole.
juce::String HistoryPanel::getTooltipForRow(int row)
{
    return rowText(row);
}

void HistoryPanel::selectedRowsChanged(int)
{
    updateButton();
}

void HistoryPanel::updateButton()
{
    const int row = list.getSelectedRow();
    const bool chosen = row >= 0 && row < getNumRows();
    // An entry without presets, such as one that only records a firmware update, can be selected
    // but offers nothing to write back.
    const bool replacedPresets = chosen && !entries[static_cast<std::size_t>(row)].presets.empty();
    bringBackButton.setEnabled(replacedPresets);
    bringBackButton.setTooltip(!chosen ? "Choose a change in the list to bring back the presets it replaced."
            : !replacedPresets         ? "This change replaced no presets: there is nothing to bring back."
                                       : "Puts back the presets this change replaced, exactly as they were.");
}

std::string HistoryPanel::bringBackQuestion(const HistoryEntry& entry)
{
    return "Bring back change " + std::to_string(entry.id) + ", the " + changeKindWord(entry.operation) + " of "
        + localTimeText(entry.timeSeconds) + "?\n\nThis writes " + presetsWritten(entry.presets)
        + " back onto the pedal, " + (entry.presets.size() == 1 ? "as it was" : "as they were")
        + " before that change.";
}

void HistoryPanel::bringBack()
{
    const int row = list.getSelectedRow();
    if (row < 0 || row >= getNumRows())
        return;
    if (refusedWhileAJobRuns())
        return;
    const HistoryEntry& entry = entries[static_cast<std::size_t>(row)];
    // Copied because the answer arrives later: a reload meanwhile replaces entries, and the
    // reference or the row would no longer lead to this change.
    const std::uint64_t id = entry.id;
    questions.ask({ bringBackQuestion(entry), { bringBackAnswer, cancelAnswer } },
        [shown = juce::Component::SafePointer<HistoryPanel>(this), id](std::size_t answer) {
            // The pointer turns null if the panel was closed before the answer. Answer 0 is the
            // first choice, bringBackAnswer; any other leaves the pedal alone.
            if (shown != nullptr && answer == 0)
                shown->bringBackAfterAsking(id);
        });
}

void HistoryPanel::bringBackAfterAsking(std::uint64_t id)
{
    // The answer came later: a job may have started meanwhile.
    if (refusedWhileAJobRuns())
        return;
    SafetyNet::Change change;
    const Outcome reverted = SafetyNet(session, folders).revert(id, change);
    // Done after a failed revert as well, so the list and the window show what stands now.
    reload();
    // The hook is optional, and calling an empty std::function would throw.
    if (hooks.presetsChanged)
        hooks.presetsChanged();
    tell(reverted.succeeded()
            ? "Change " + juce::String(id) + " brought back."
            : "Change " + juce::String(id) + " could not be brought back: " + juce::String(reverted.context()) + ".");
}

bool HistoryPanel::refusedWhileAJobRuns()
{
    // Without a jobRunning hook, no job is taken to be running.
    if (!hooks.jobRunning || !hooks.jobRunning())
        return false;
    tell("A job is running on the pedal. Bring the change back once it has ended.");
    return true;
}

void HistoryPanel::close()
{
    // Outside a dialog window this does nothing.
    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->exitModalState(0);
}

void HistoryPanel::tell(const juce::String& message)
{
    // Returns at once. The focus keeper is made before the box opens and gives the keyboard back
    // when it is dismissed.
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::InfoIcon, "History", message, "OK", this,
        juce::ModalCallbackFunction::create([keyboard = KeyboardFocusReturn(*this)](int) { keyboard.giveBack(); }));
}

} // namespace calyra
