/*
 * Carries presets between the pedal and the models of the preset list, the save/swap panel and the
 * editors. A preset read from the pedal is remembered as the pedal's copy and loaded into the
 * editors; later edits are compared with that copy to mark them unsaved and to ask before they
 * would be lost. Writes and swaps pass through a SafetyNet in the order begin, start, record, and
 * a failure of the first two ends the change before the new content is sent. Callbacks then tell
 * the view to redraw.
 */
#include "app/EditorWiring.h"

#include "presets/PresetTitleText.h"

#include <utility>

namespace calyra {

namespace {

std::string quoted(const std::string& title)
{
    return "'" + title + "'";
}

} // namespace

EditorWiring::EditorWiring(Models editorModels, PedalSession& pedalSession, const UserFolders& userFolders,
    QuestionAsker& questionAsker, std::string supportEmail)
    : models(editorModels)
    , session(pedalSession)
    , folders(userFolders)
    , questions(questionAsker)
    , presetEdits(pedalSession.pedal(), pedalSession.log(), std::move(supportEmail))
    , swapFlow(pedalSession.pedal(), pedalSession.log(), userFolders.applicationFolder())
{
    models.list.setReadPreset([this](int preset) { return readPreset(preset); });
    models.list.setRecordRead([this](const PresetRecord& record) { presetRead(record); });
    models.list.setLeaveGuard([this](std::function<void()> leave) { whenEditsAreSafe(std::move(leave)); });
    models.saveSwap.setTitleOf([this](int preset) { return titleOf(preset); });
    editsListener = models.editing.changes().addListener([this](EditChanges::Changes changes) {
        if ((changes & EditChanges::recordChanged) != 0)
            updateUnsavedMarks();
    });
}

EditorWiring::~EditorWiring()
{
    models.editing.changes().removeListener(editsListener);
}

void EditorWiring::showPedalPresets(const ReadAllImage& presets, const OnePresetImage& firstPreset)
{
    for (int preset = 1; preset < PresetImageLayout::presetCount; ++preset)
        models.list.showTitle(
            preset, PresetTitleText::at(presets.data() + PresetImageLayout::readAllTitleOffset(preset)));
    models.list.showTitle(0, PresetTitleText::ofOnePreset(firstPreset));
    const int shown = models.list.selectedIndex();
    const PresetRecord record(presets.data() + PresetImageLayout::readAllBlockOffset(shown));
    // Remembered before loading, so that a change announced by loadRecord() would be compared with
    // the new pedal copy and not with the previous one.
    rememberOnPedal(record, models.list.currentTitle());
    models.saveSwap.followEditedPreset(shown);
    models.editing.record().loadRecord(record);
    updateUnsavedMarks();
    pedalPresetShown();
}

std::optional<OnePresetImage> EditorWiring::readPreset(int preset)
{
    session.beginOperation();
    OnePresetImage image {};
    if (!presetEdits.readSelectedPreset(preset, image).succeeded())
        return std::nullopt;
    return image;
}

// The list must already have selected the preset and hold its title, because both are taken from
// the list here.
void EditorWiring::presetRead(const PresetRecord& record)
{
    rememberOnPedal(record, models.list.currentTitle());
    models.editing.record().loadRecord(record);
    models.saveSwap.disableExecute();
    models.saveSwap.followEditedPreset(models.list.selectedIndex());
    updateUnsavedMarks();
    pedalPresetShown();
}

std::string EditorWiring::titleOf(int preset) const
{
    return PresetTitleText::trimmed(PresetTitleText::fromLabelText(models.list.rowText(preset)));
}

// No question means the write may go ahead: the destination is the preset being edited. Presets
// count from 0 but are shown from 1, so editing index 2 and saving to index 4 asks about "preset
// 5".
std::optional<QuestionAsker::Question> EditorWiring::writeQuestion() const
{
    const int destination = models.saveSwap.saveDestination();
    if (destination == models.list.selectedIndex())
        return std::nullopt;
    return QuestionAsker::Question { "Write the edited " + quoted(PresetTitleText::trimmed(models.list.currentTitle()))
            + " over preset " + std::to_string(destination + 1) + " " + quoted(titleOf(destination)) + "?",
        { writeAnswer, cancelAnswer } };
}

void EditorWiring::write()
{
    const int destination = models.saveSwap.saveDestination();
    const std::optional<QuestionAsker::Question> question = writeQuestion();
    if (!question) {
        writeTo(destination);
        return;
    }
    // The destination is captured now, so a later choice in the panel cannot redirect the write.
    // Answers are numbered in the order of the question's labels, 0 being writeAnswer.
    questions.ask(*question, [this, destination](std::size_t answer) {
        if (answer == 0)
            writeTo(destination);
    });
}

Outcome EditorWiring::writeEditedPreset()
{
    return writeTo(models.list.selectedIndex());
}

Outcome EditorWiring::writeTo(int preset)
{
    // Taken once, so the pedal and the remembered copy get the same record and title even if the
    // editors change meanwhile.
    const PresetRecord record = models.editing.record().editedRecord();
    const TitleBytes title = models.list.currentTitle();
    session.beginOperation();
    SafetyNet net(session, folders);
    SafetyNet::Change change;
    if (const Outcome before = net.begin(writeKind(preset, record, title), { preset }, change); !before.succeeded())
        return presetEdits.reportReadFailure(preset, before.statusNow());
    if (const Outcome started = startChange(net, change, [this, preset] { writeTo(preset); }); !started.succeeded())
        return started;
    const Outcome result = presetEdits.writeCurrentPreset(preset, record, title);
    net.record(change, result);
    if (!result.succeeded())
        return result;
    // Must come before rememberOnPedal(): becomeEdited() gives the old row back the title the
    // pedal holds for it, which remembering the new one would overwrite.
    if (preset != models.list.selectedIndex())
        becomeEdited(preset);
    // The list shows the preset that now holds the edits.
    models.list.scrollToPage(PresetListModel::pageOf(preset));
    rememberOnPedal(record, title);
    updateUnsavedMarks();
    shownChanged();
    return result;
}

ChangeKind EditorWiring::writeKind(int preset, const PresetRecord& record, const TitleBytes& title) const
{
    // A rename needs all three: the edited preset's own slot, an unchanged record and a changed
    // title. Writing "Lead" as "Solo" with the same tone is a rename; the same write to another
    // slot, or one with nothing changed, is an ordinary write.
    const bool titleOnly
        = preset == models.list.selectedIndex() && !pedalCopy.recordUnsaved(record) && pedalCopy.titleUnsaved(title);
    return titleOnly ? ChangeKind::rename : ChangeKind::write;
}

// The edits went over another preset: that preset now holds them and is the
// one being edited; the preset they came from keeps what the pedal holds.
void EditorWiring::becomeEdited(int preset)
{
    // Copied first, because the next line replaces the title of the selected row, where
    // currentTitle() reads it.
    const TitleBytes title = models.list.currentTitle();
    models.list.showTitle(models.list.selectedIndex(), pedalCopy.pedalTitle());
    models.list.showTitle(preset, title);
    models.list.selectPreset(preset);
    models.saveSwap.followEditedPreset(preset);
}

// Without unsaved edits proceed runs at once. Otherwise the answer decides: 0 writes and proceeds
// only if the write succeeded, 1 discards and proceeds, and anything else, like a failed write,
// runs stay if one was given.
void EditorWiring::whenEditsAreSafe(std::function<void()> proceed, std::function<void()> stay)
{
    if (!hasUnsavedEdits()) {
        proceed();
        return;
    }
    const int edited = models.list.selectedIndex();
    const QuestionAsker::Question question { "The edits of preset " + std::to_string(edited + 1) + " "
            + quoted(PresetTitleText::trimmed(models.list.currentTitle()))
            + " are not written to the pedal. Write them first?",
        { writeAnswer, discardAnswer, cancelAnswer } };
    questions.ask(question, [this, proceed = std::move(proceed), stay = std::move(stay)](std::size_t answer) {
        if (answer == 1)
            discardEdits();
        const bool safe = answer == 1 || (answer == 0 && writeEditedPreset().succeeded());
        if (safe)
            proceed();
        else if (stay)
            stay();
    });
}

// "Discard": the edited preset shows again what the pedal holds.
void EditorWiring::discardEdits()
{
    models.list.showTitle(models.list.selectedIndex(), pedalCopy.pedalTitle());
    models.editing.record().loadRecord(pedalCopy.pedalRecord());
    updateUnsavedMarks();
    shownChanged();
}

bool EditorWiring::hasUnsavedEdits() const
{
    return pedalCopy.unsaved(models.editing.record().editedRecord(), models.list.currentTitle());
}

void EditorWiring::updateUnsavedMarks()
{
    const std::string noteBefore = models.list.unsavedNote();
    models.list.showUnsaved(pedalCopy.recordUnsaved(models.editing.record().editedRecord()),
        pedalCopy.titleUnsaved(models.list.currentTitle()));
    // Only a change of the marks redraws the list, not every step of a drag.
    if (models.list.unsavedNote() != noteBefore)
        shownChanged();
}

void EditorWiring::requestSwap(int source, int destination)
{
    const int edited = models.list.selectedIndex();
    // A swap that touches the edited slot loads the pedal's record into the editors, which would
    // drop the edits. While index 3 is edited, swapping 5 and 7 runs at once, but 3 and 7 first
    // goes through whenEditsAreSafe().
    if (source != edited && destination != edited) {
        swapPresets(source, destination);
        return;
    }
    whenEditsAreSafe([this, source, destination] { swapPresets(source, destination); });
}

// Returns the failure to the caller, which then stops. If the user agrees to go on, again repeats
// the whole operation with a new SafetyNet, so it must not hold on to net or change, which are
// locals of the caller.
Outcome EditorWiring::startChange(SafetyNet& net, SafetyNet::Change& change, std::function<void()> again)
{
    // exchange() clears the flag as it reads it, so one consent covers a single change and the
    // next one needs history again.
    if (std::exchange(withoutHistoryOnce, false))
        net.goOnWithoutHistory();
    const Outcome started = net.start(change);
    if (started.succeeded())
        return started;
    session.log().logNow(StatusLog::Prefix::tight, "Nothing was changed: " + started.context() + ".");
    const QuestionAsker::Question question { "Nothing has been changed: " + started.context()
            + ".\n\nGo on without a history entry?",
        { goOnWithoutHistoryAnswer, stopAnswer } };
    questions.ask(question, [this, again = std::move(again)](std::size_t answer) {
        if (answer == 0) {
            withoutHistoryOnce = true;
            again();
        }
    });
    return started;
}

SwapFlow::Report EditorWiring::swapPresets(int source, int destination)
{
    session.beginOperation();
    SafetyNet net(session, folders);
    SafetyNet::Change change;
    if (const Outcome before = net.begin(ChangeKind::swap, { source, destination }, change); !before.succeeded()) {
        // begin() failed, so the entry tells how far it came: with no preset in it the source read
        // failed, otherwise the destination read did.
        const bool sourceRead = !change.entry.presets.empty();
        return SwapFlow::Report { presetEdits.reportReadFailure(sourceRead ? destination : source, before.statusNow()),
            sourceRead ? SwapFlow::Step::readDestination : SwapFlow::Step::readSource, {}, {} };
    }
    const Outcome started = startChange(net, change, [this, source, destination] { swapPresets(source, destination); });
    if (!started.succeeded())
        return SwapFlow::Report { started, SwapFlow::Step::readSource, {}, {} };
    const SwapFlow::Report report = swapFlow.swapOrRetry(source, destination);
    net.record(change, report.outcome);
    // The steps run in order: a slot holds the other preset once its write
    // has gone through.
    if (report.step > SwapFlow::Step::writeDestination)
        showSlotAfterSwap(swapFlow.destination(), swapFlow.sourceImage());
    // Each slot is judged by itself, so a swap that stopped between its two writes shows only the
    // slot that changed.
    if (report.step > SwapFlow::Step::writeSource)
        showSlotAfterSwap(swapFlow.source(), swapFlow.destinationImage());
    // The list shows where the source preset went.
    if (report.step > SwapFlow::Step::writeDestination)
        models.list.scrollToPage(PresetListModel::pageOf(swapFlow.destination()));
    shownChanged();
    return report;
}

void EditorWiring::showSlotAfterSwap(int slot, const OnePresetImage& nowHeld)
{
    models.list.showTitle(slot, PresetTitleText::ofOnePreset(nowHeld));
    // The selected row keeps showing what the editors hold.
    if (slot != models.list.selectedIndex())
        return;
    const PresetRecord record(nowHeld.data());
    rememberOnPedal(record, models.list.currentTitle());
    models.editing.record().loadRecord(record);
    updateUnsavedMarks();
}

LocalPreset EditorWiring::currentLocalPreset() const
{
    LocalPreset preset;
    preset.record = models.editing.record().editedRecord();
    preset.title = models.list.currentTitle();
    return preset;
}

void EditorWiring::chooseLocalPreset(const LocalPreset& preset, std::function<void()> stay)
{
    whenEditsAreSafe([this, preset] { loadLocalPreset(preset); }, std::move(stay));
}

// The local preset's title comes with its tone, pending as a typed title
// is: "Write" puts both into the preset being edited.
void EditorWiring::loadLocalPreset(const LocalPreset& preset)
{
    // rememberOnPedal() is not called: the pedal still holds the old preset, so the loaded one
    // counts as unsaved wherever it differs.
    models.list.showTitle(models.list.selectedIndex(), preset.title);
    models.editing.record().loadRecord(preset.record);
    updateUnsavedMarks();
    shownChanged();
}

// The editors compare the edits with what the pedal now stores.
void EditorWiring::rememberOnPedal(const PresetRecord& record, const TitleBytes& title)
{
    // Two copies must agree: pedalCopy decides the unsaved marks and questions, the editing
    // model's copy serves the comparison in the editors.
    pedalCopy.remember(record, title);
    models.editing.record().rememberStored(record);
}

// For presets read from the pedal through the list or on connecting; writes, discards, swaps and
// local presets call shownChanged() alone.
void EditorWiring::pedalPresetShown()
{
    shownChanged();
    if (onPedalPresetShown)
        onPedalPresetShown();
}

void EditorWiring::shownChanged()
{
    if (onShownChanged)
        onShownChanged();
}

} // namespace calyra
