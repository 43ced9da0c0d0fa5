/*
 * Joins the editor's models, a pedal session and a simulated pedal through EditorWiring, then
 * checks what user actions leave behind. The fixture connects and shows the pedal's presets before
 * each test body runs. Tests then act on the list, the chooser or the editor pages, or call the
 * wiring directly, and compare the pedal's memory with the editor's record and the factory
 * content. Questions are answered from a script, so an answer has to be set before the action that
 * asks. Presets count from zero in code and from one in the texts shown, so index 12 is "Preset
 * 13".
 */
#include "app/EditorWiring.h"

#include "presets/PresetTitleText.h"
#include "sim/FactoryContent.h"
#include "sim/SimulatedPedal.h"
#include "tests/support/FixedClock.h"
#include "tests/support/PresetNumbers.h"
#include "tests/support/ReadAllImages.h"
#include "tests/support/RecordingReporter.h"
#include "tests/support/RecordingStatus.h"
#include "tests/support/ScriptedQuestions.h"
#include "tests/support/SilentDiagnostics.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace calyra::test {
namespace {

const std::string supportEmail = "help@example.invalid";

// Trimmed so that a stored title can be compared with plain text such as "Edited".
std::string titleText(const PedalMemory& memory, int preset)
{
    const auto& title = memory.title(static_cast<std::size_t>(preset));
    return PresetTitleText::trimmed(TitleBytes(title));
}

// The editor face's models joined to a simulated pedal, as the window joins them.
class EditorWiringTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor. A failed connection is therefore reported, but the test body still
    // runs.
    EditorWiringTest()
    {
        session.pedal().link.setProgressSink(&status);
        EXPECT_EQ(session.connect(ConnectionFlow::Trigger::automatic).kind, ConnectionOutcome::Kind::application);
        // Both readings come from the same memory here, so they agree on preset 0. The
        // second-reading test passes two that differ.
        wiring.showPedalPresets(readAllOf(simulator.memorySnapshot()), onePresetOf(simulator.memorySnapshot(), 0));
        // Drops what connecting has logged, so a test finds only the lines its own actions cause.
        reporter.lines.clear();
    }

    // Declaration order matters from here to the wiring: members are built top down, and the
    // session is given the simulator, the reporter and the clock, the folders need the home path,
    // and the wiring needs nearly all of them. Destruction runs the other way, so the wiring goes
    // first.
    SimulatedPedal simulator;
    SilentDiagnostics diagnostics;
    FixedClock clock;
    RecordingReporter reporter;
    RecordingStatus status;
    PedalSession session { PedalSession::Services { simulator, diagnostics, reporter, clock } };
    TemporaryFolder home;
    // The first two values are left unset, so the temporary home is the only place given for user
    // files.
    UserFolders folders { UserFolders::Environment(std::nullopt, std::nullopt, home.path.string()) };
    // Created in the initializer because the wiring's own initializer below dereferences it.
    std::unique_ptr<EditingModel> editing = std::make_unique<EditingModel>();
    PresetListModel list;
    SaveSwapModel saveSwap;
    ScriptedQuestions questions;
    EditorWiring wiring { EditorWiring::Models { *editing, list, saveSwap }, session, folders, questions,
        supportEmail };

    // Splits the index into a page of eight and a place on it: preset 11 is page 1, place 3. The
    // chooser is opened first because the two picks do not say what they are for.
    void pickSaveDestination(int preset)
    {
        saveSwap.openChooser(SaveSwapModel::ChooserMode::saveDestination);
        saveSwap.choosePage(preset / 8);
        saveSwap.choosePreset(preset % 8);
    }
    // Makes both picks without carrying out the swap. For 10 and 11 these are page 1, place 2 and
    // page 1, place 3.
    void pickSwap(int source, int destination)
    {
        saveSwap.openChooser(SaveSwapModel::ChooserMode::swapSource);
        saveSwap.choosePage(source / 8);
        saveSwap.choosePreset(source % 8);
        saveSwap.openChooser(SaveSwapModel::ChooserMode::swapDestination);
        saveSwap.choosePage(destination / 8);
        saveSwap.choosePreset(destination % 8);
    }
    // Takes a new snapshot on each call, so the result is what the pedal holds now and not what an
    // earlier snapshot in the test held.
    PresetRecord onPedal(int preset)
    {
        return PresetRecord(simulator.memorySnapshot().presetBlock(static_cast<std::size_t>(preset)).data());
    }
};

TEST_F(EditorWiringTest, AfterAConnectionTheListShowsThePedalsTitlesAndTheEditorsItsFirstPreset)
{
    EXPECT_EQ(editing->record().currentRecord(), FactoryContent::preset(0));
    EXPECT_EQ(PresetTitleText::trimmed(list.currentTitle()), titleText(simulator.memorySnapshot(), 0));
    // Loading a preset must not count as an edit that can be undone.
    EXPECT_FALSE(editing->record().canUndo());
}

// Preset 0 is read twice at connection: its row shows the newer reading.
TEST_F(EditorWiringTest, AfterAConnectionTheFirstPresetsRowShowsItsSecondReading)
{
    OnePresetImage reread = onePresetOf(simulator.memorySnapshot(), 0);
    const TitleBytes title = PresetTitleText::fromText("Reread");
    // Overwrites only the title bytes, so the two readings differ in preset 0's title and in
    // nothing else.
    std::copy(title.begin(), title.end(), reread.begin() + PresetImageLayout::onePresetTitleOffset);

    wiring.showPedalPresets(readAllOf(simulator.memorySnapshot()), reread);

    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(PresetTitleText::trimmed(list.currentTitle()), "Reread");
    // The next row and the last one must still come from the full reading, which shows that the
    // second reading touches row 0 alone.
    EXPECT_EQ(list.rowText(1), PresetTitleText::labelText(TitleBytes(simulator.memorySnapshot().title(1))));
    EXPECT_EQ(list.rowText(test::lastPreset),
        PresetTitleText::labelText(TitleBytes(simulator.memorySnapshot().title(PedalMemory::presetCount - 1))));
}

TEST_F(EditorWiringTest, AReadPresetBecomesTheEditorsRecordWithANewHistory)
{
    editing->channels().setChannelsLinked(false);
    // Without an edit to undo, the empty history checked at the end would prove nothing.
    ASSERT_TRUE(editing->record().canUndo());
    // Set before the click, since the unsaved edit makes clickRow ask while it runs.
    questions.answer = EditorWiring::discardAnswer;

    EXPECT_TRUE(list.clickRow(12));

    EXPECT_EQ(list.selectedIndex(), 12);
    EXPECT_EQ(editing->record().currentRecord(), FactoryContent::preset(12));
    EXPECT_EQ(PresetTitleText::trimmed(list.currentTitle()), titleText(simulator.memorySnapshot(), 12));
    EXPECT_FALSE(editing->record().canUndo());
    EXPECT_TRUE(reporter.logged("[09:05:03]:  Read operation from Preset 13 OK.\n"));
    EXPECT_EQ(status.words.back(), "Ready..@0");
}

TEST_F(EditorWiringTest, WriteSendsTheEditedRecordAndTheCurrentTitleToTheSelectedPreset)
{
    list.clickRow(5);
    editing->pages().chooseEqMode(2);
    list.commitTitleEdit(5, "Edited");

    wiring.write();

    const PedalMemory memory = simulator.memorySnapshot();
    EXPECT_EQ(PresetRecord(memory.presetBlock(5).data()), editing->record().currentRecord());
    // The mask 7 keeps the lowest three bits of the block's first byte, which must read 2, the
    // mode chosen above.
    EXPECT_EQ(memory.presetBlock(5)[0] & 7u, 2u);
    EXPECT_EQ(titleText(memory, 5), "Edited");
    // The target is the preset being edited, so there is nothing to confirm.
    EXPECT_TRUE(questions.asked.empty());
}

TEST_F(EditorWiringTest, AWriteAfterPickingADestinationStoresTheEditorsRecordThere)
{
    list.clickRow(5);

    saveSwap.openChooser(SaveSwapModel::ChooserMode::saveDestination);
    saveSwap.choosePage(0);
    saveSwap.choosePreset(6);
    // Preset 6 is not the one being edited, so this write asks before it overwrites.
    questions.answer = EditorWiring::writeAnswer;
    wiring.write();

    const PedalMemory memory = simulator.memorySnapshot();
    EXPECT_EQ(PresetRecord(memory.presetBlock(6).data()), FactoryContent::preset(5));
    EXPECT_EQ(titleText(memory, 6), PresetTitleText::trimmed(TitleBytes(FactoryContent::title(5))));
}

// Read preset 10, edit, pick swap source 11 and destination 12 without
// "Execute", then "Write": the edits go to preset 10 and nowhere else.
TEST_F(EditorWiringTest, SwapPicksNeverMoveWhereWriteGoes)
{
    list.clickRow(9);
    editing->pages().chooseEqMode(2);
    // Indices 10 and 11 are the presets shown as 11 and 12, while row 9 is preset 10.
    pickSwap(10, 11);

    wiring.write();

    EXPECT_EQ(onPedal(9), editing->record().currentRecord());
    EXPECT_EQ(onPedal(11), FactoryContent::preset(11));
    EXPECT_EQ(list.selectedIndex(), 9);
    EXPECT_TRUE(questions.asked.empty());
}

// One scripted answer to the overwrite question, and whether the destination is expected to
// change.
struct OverwriteCase {
    const char* name;
    const char* answer;
    bool written;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(const OverwriteCase& c, std::ostream* out)
{
    *out << c.name;
}

// Uses WithParamInterface because the fixture already derives from Test, and TestWithParam would
// bring in a second Test base.
class WriteOverAnotherPreset : public EditorWiringTest, public ::testing::WithParamInterface<OverwriteCase> { };

TEST_P(WriteOverAnotherPreset, AsksNamingBothAndWritesOnlyWhenTold)
{
    // Taken before the write, since the question quotes the title about to be replaced and the
    // later checks need the old contents.
    const PedalMemory before = simulator.memorySnapshot();
    list.clickRow(9);
    list.commitTitleEdit(9, "Clean Sparkle");
    editing->pages().chooseEqMode(2);
    pickSaveDestination(11);
    questions.answer = GetParam().answer;

    wiring.write();

    // Fatal, because the lines below index the first question.
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(
        questions.asked[0].text, "Write the edited 'Clean Sparkle' over preset 12 '" + titleText(before, 11) + "'?");
    EXPECT_EQ(questions.asked[0].answers, (std::vector<std::string> { "Write", "Cancel" }));
    const PedalMemory after = simulator.memorySnapshot();
    // Holds for both answers: the edits came from preset 10, but were never meant to be stored
    // there.
    EXPECT_EQ(onPedal(9), FactoryContent::preset(9));
    if (GetParam().written) {
        EXPECT_EQ(onPedal(11), editing->record().currentRecord());
        EXPECT_EQ(titleText(after, 11), "Clean Sparkle");
        // Preset 12 now holds the edits and is the one being edited; preset
        // 10 shows what the pedal still holds.
        EXPECT_EQ(list.selectedIndex(), 11);
        // The title typed into row 9 went to preset 12, so this row returns to the title the pedal
        // has for it.
        EXPECT_EQ(list.rowText(9), PresetTitleText::labelText(TitleBytes(before.title(9))));
        EXPECT_FALSE(wiring.hasUnsavedEdits());
    } else {
        EXPECT_EQ(onPedal(11), FactoryContent::preset(11));
        EXPECT_EQ(titleText(after, 11), titleText(before, 11));
        EXPECT_EQ(list.selectedIndex(), 9);
        EXPECT_TRUE(wiring.hasUnsavedEdits());
    }
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(EditorWiring, WriteOverAnotherPreset,
    ::testing::Values(OverwriteCase { "Write", "Write", true }, OverwriteCase { "Cancel", "Cancel", false }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(EditorWiringTest, CtrlSWritesToTheEditedPresetWhateverTheSaveDestination)
{
    list.clickRow(9);
    editing->pages().chooseEqMode(2);
    pickSaveDestination(11);

    // Unlike write(), this ignores the destination picked above, so preset 12 stays untouched and
    // no question comes up.
    EXPECT_TRUE(wiring.writeEditedPreset().succeeded());

    EXPECT_EQ(onPedal(9), editing->record().currentRecord());
    EXPECT_EQ(onPedal(11), FactoryContent::preset(11));
    EXPECT_TRUE(questions.asked.empty());
}

TEST_F(EditorWiringTest, EditsAreUnsavedUntilWrittenOrUndoneBackToWhatWasRead)
{
    list.clickRow(3);
    EXPECT_FALSE(wiring.hasUnsavedEdits());
    editing->pages().chooseEqMode(2);
    EXPECT_TRUE(wiring.hasUnsavedEdits());
    EXPECT_EQ(list.numberButtonText(3), "4*");
    // One step back makes the record equal to what was read, and that alone clears the star, with
    // no write.
    editing->record().undo();
    EXPECT_FALSE(wiring.hasUnsavedEdits());
    EXPECT_EQ(list.numberButtonText(3), "4");

    list.commitTitleEdit(3, "Typed");
    // Tells the wiring about the typed title before the pending mark is checked. Writing does not
    // depend on this call: the earlier write test stores a typed title without it.
    wiring.titleTyped();
    EXPECT_TRUE(list.isTitlePending(3));
    wiring.write();
    EXPECT_FALSE(wiring.hasUnsavedEdits());
    EXPECT_FALSE(list.isTitlePending(3));
    EXPECT_EQ(titleText(simulator.memorySnapshot(), 3), "Typed");
}

// What replaces the edits, each started with edits on preset 4.
struct ReplacingAction {
    const char* name;
    // Receives the wiring and the list as arguments, because the actions are defined outside the
    // fixture and cannot reach its members.
    std::function<void(EditorWiring&, PresetListModel&)> run;
};

struct UnsavedCase {
    ReplacingAction action;
    const char* answer;
    // Whether the editor's record was replaced. The next field tells whether preset 4 on the pedal
    // ends up holding the edits: "Discard" gives true and false, "Write" true for both, "Cancel"
    // false for both.
    bool proceeded;
    bool editsOnPedal;
};

void PrintTo(const UnsavedCase& c, std::ostream* out)
{
    *out << c.action.name << c.answer;
}

class UnsavedEditsAsked : public EditorWiringTest, public ::testing::WithParamInterface<UnsavedCase> { };

TEST_P(UnsavedEditsAsked, WriteDiscardOrCancelBeforeTheEditsAreReplaced)
{
    list.clickRow(3);
    editing->pages().chooseEqMode(2);
    // Kept aside because the action may replace the editor's record, and both final checks compare
    // against the edits.
    const PresetRecord edited = editing->record().currentRecord();
    questions.answer = GetParam().answer;

    GetParam().action.run(wiring, list);

    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0].answers, (std::vector<std::string> { "Write", "Discard", "Cancel" }));
    EXPECT_NE(questions.asked[0].text.find("preset 4"), std::string::npos);
    // Replacement is seen only as a difference, so a new action has to load a record unlike the
    // edited one.
    EXPECT_EQ(editing->record().currentRecord() != edited, GetParam().proceeded);
    EXPECT_EQ(onPedal(3) == edited, GetParam().editsOnPedal);
}

const ReplacingAction anotherRow { "AnotherRow", [](EditorWiring&, PresetListModel& list) { list.clickRow(6); } };
const ReplacingAction localPreset { "LocalPreset", [](EditorWiring& wiring, PresetListModel&) {
                                       LocalPreset stored;
                                       stored.record = FactoryContent::preset(40);
                                       wiring.chooseLocalPreset(stored, {});
                                   } };
// Index 3 is the edited preset, so this swap would replace the edits. A swap between two other
// presets asks nothing.
const ReplacingAction swapWithIt { "SwapWithIt",
    [](EditorWiring& wiring, PresetListModel&) { wiring.requestSwap(3, 20); } };

// Action and answer are joined into names such as "AnotherRowWrite", since neither is unique
// alone.
INSTANTIATE_TEST_SUITE_P(EditorWiring, UnsavedEditsAsked,
    ::testing::Values(UnsavedCase { anotherRow, "Write", true, true },
        UnsavedCase { anotherRow, "Discard", true, false }, UnsavedCase { anotherRow, "Cancel", false, false },
        UnsavedCase { localPreset, "Write", true, true }, UnsavedCase { localPreset, "Cancel", false, false },
        UnsavedCase { swapWithIt, "Discard", true, false }, UnsavedCase { swapWithIt, "Cancel", false, false }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.action.name) + caseInfo.param.answer; });

TEST_F(EditorWiringTest, NothingIsAskedWhileTheEditsAreOnThePedalOrTheSwapLeavesThemAlone)
{
    list.clickRow(3);
    wiring.requestSwap(10, 20);
    editing->pages().chooseEqMode(2);
    // Edits exist by now, but neither slot is preset 4, so they are not at risk.
    wiring.requestSwap(11, 21);
    EXPECT_TRUE(questions.asked.empty());
    // Shows that the first swap really ran, and was not just dropped without a question.
    EXPECT_EQ(onPedal(10), FactoryContent::preset(20));
}

TEST_F(EditorWiringTest, ALocalPresetGoesIntoTheEditorsWithoutAWordToThePedal)
{
    LocalPreset stored;
    stored.record = FactoryContent::preset(40);
    // Connecting has already exchanged messages with the pedal. They are cleared first, so
    // whatever is recorded afterwards comes from the load.
    simulator.clearTraffic();
    simulator.setRecordTraffic(true);

    wiring.loadLocalPreset(stored);

    EXPECT_EQ(editing->record().currentRecord(), FactoryContent::preset(40));
    EXPECT_TRUE(simulator.traffic().empty());
}

TEST_F(EditorWiringTest, ASwapShowsEachSlotsNewTitleAndTheSelectedRowsNewRecord)
{
    const PedalMemory before = simulator.memorySnapshot();

    // Row 0 has been selected since the connection, so it must now show preset 9's title and
    // record, while row 9 gets the old title of preset 0.
    const SwapFlow::Report report = wiring.swapPresets(0, 9);

    ASSERT_TRUE(report.outcome.succeeded());
    EXPECT_EQ(list.rowText(9), PresetTitleText::labelText(TitleBytes(before.title(0))));
    EXPECT_EQ(PresetTitleText::trimmed(list.currentTitle()), titleText(before, 9));
    EXPECT_EQ(editing->record().currentRecord(), FactoryContent::preset(9));
}

// What the editor face changes on the pedal, its history keeps, and going
// back puts the presets back as they were, byte for byte.
struct HistoryCase {
    const char* name;
    std::function<void(EditorWiring&, PresetListModel&, EditingModel&)> change;
    ChangeKind kind;
    // Zero-based numbers in the order the history entry lists them, as the comparison is between
    // ordered vectors.
    std::vector<int> presets;
};

void PrintTo(const HistoryCase& historyCase, std::ostream* out)
{
    *out << historyCase.name;
}

// Compares each preset's block and title, and no other part of the pedal's memory.
bool samePresets(const PedalMemory& one, const PedalMemory& other)
{
    for (std::size_t preset = 0; preset < PedalMemory::presetCount; ++preset)
        if (one.presetBlock(preset) != other.presetBlock(preset) || one.title(preset) != other.title(preset))
            return false;
    return true;
}

class EditorChangesRecorded : public EditorWiringTest, public ::testing::WithParamInterface<HistoryCase> { };

TEST_P(EditorChangesRecorded, InTheHistoryWithWhatTheyReplacedAndCanBeBroughtBack)
{
    const PedalMemory before = simulator.memorySnapshot();
    list.clickRow(3);
    GetParam().change(wiring, list, *editing);
    // A change that did nothing would make the comparison after the revert pass without proving
    // anything.
    ASSERT_FALSE(samePresets(simulator.memorySnapshot(), before));

    // A separate SafetyNet over the same session and folders, so the entry is read back from the
    // history file and not from the wiring's own state.
    SafetyNet net(session, folders);
    const Expected<HistoryFile::Reading> reading = net.history().read();
    ASSERT_TRUE(reading.succeeded());
    ASSERT_EQ(reading->entries.size(), 1u);
    const HistoryEntry& entry = reading->entries.front();
    EXPECT_EQ(entry.operation, GetParam().kind);
    EXPECT_EQ(entry.end, ChangeEnd::completed);
    std::vector<int> touched;
    for (const PresetBefore& preset : entry.presets)
        touched.push_back(preset.number);
    EXPECT_EQ(touched, GetParam().presets);

    SafetyNet::Change revert;
    ASSERT_TRUE(net.revert(entry.id, revert).succeeded());
    EXPECT_TRUE(samePresets(simulator.memorySnapshot(), before));
}

// "Write" and "TitleAlone" make the same call. The entry's kind depends on what was edited: a
// changed record gives a write, a changed title alone gives a rename. All three start with preset
// 4 already read by the test body.
INSTANTIATE_TEST_SUITE_P(EditorWiring, EditorChangesRecorded,
    ::testing::Values(HistoryCase { "Write",
                          [](EditorWiring& wiring, PresetListModel&, EditingModel& editingModel) {
                              editingModel.pages().chooseEqMode(2);
                              wiring.writeEditedPreset();
                          },
                          ChangeKind::write, { 3 } },
        HistoryCase { "TitleAlone",
            [](EditorWiring& wiring, PresetListModel& presetList, EditingModel&) {
                presetList.commitTitleEdit(3, "Quiet Room");
                wiring.writeEditedPreset();
            },
            ChangeKind::rename, { 3 } },
        HistoryCase { "Swap", [](EditorWiring& wiring, PresetListModel&, EditingModel&) { wiring.swapPresets(3, 9); },
            ChangeKind::swap, { 3, 9 } }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The history's place taken by a folder: nothing reaches the pedal until the
// user agrees to go on without an entry, and then the write goes through.
TEST_F(EditorWiringTest, AWriteThatCannotBeKeptInTheHistoryAsksFirst)
{
    const std::filesystem::path history = SafetyNet(session, folders).history().path();
    // A directory at the history file's own path makes writing that file fail.
    std::filesystem::create_directories(history);
    const PedalMemory before = simulator.memorySnapshot();
    list.clickRow(3);
    editing->pages().chooseEqMode(2);

    // No answer has been scripted yet, so nobody has agreed to go on and the pedal must stay as it
    // was.
    EXPECT_EQ(wiring.writeEditedPreset().statusNow(), Status::fileWriteFailed);
    EXPECT_TRUE(samePresets(simulator.memorySnapshot(), before));
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_NE(questions.asked[0].text.find("move " + history.string() + " aside"), std::string::npos)
        << questions.asked[0].text;

    questions.answer = EditorWiring::goOnWithoutHistoryAnswer;
    // The status is still a failure although the preset was written, because the history entry
    // could not be kept. This status alone does not tell whether the pedal changed, so the memory
    // is checked as well.
    EXPECT_EQ(wiring.writeEditedPreset().statusNow(), Status::fileWriteFailed);
    EXPECT_FALSE(samePresets(simulator.memorySnapshot(), before));
    EXPECT_EQ(onPedal(3), editing->record().currentRecord());
}

} // namespace
} // namespace calyra::test
