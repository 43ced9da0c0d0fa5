/*
 * Checks switching the editors between the user's edits and the preset the pedal has stored. The
 * model keeps both records: the current one is what the controls show, and the edited one survives
 * while the stored preset is on show. The fixture sets up a stored preset with two edits on top,
 * and the tests then toggle, undo, write, read or edit. The parameterised part at the end runs
 * each action on a second model that never switched and expects the same outcome.
 */
#include "editing/EditingModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace calyra {
namespace {

using Compare = EditedRecord::StoredCompare;

constexpr Channel left = Channel::left;
// Band indices count from 0, but the names here and in the undo step text count from 1: band 2 has
// index 1.
constexpr Band band2 = Band::at<1>();
constexpr Band band3 = Band::at<2>();

// The pedal stores the default preset; the edits raise band 2 and move
// band 3, so the curves, handles and knobs of the two differ.
struct StoredCompareTest : ::testing::Test {
    std::unique_ptr<EditingModel> model = std::make_unique<EditingModel>();
    PresetRecord stored = PresetRecord::withDefaults();
    PresetRecord edits;

    void SetUp() override
    {
        // The read comes first because it starts a new history; the two edits are then the only
        // undo steps. The stored copy is remembered before editing, so the edits differ from it.
        model->record().loadRecord(stored);
        model->record().rememberStored(stored);
        editInto(*model);
        edits = model->record().currentRecord();
    }

    // Static and given its model, so that a second model can receive exactly the same edits.
    static void editInto(EditingModel& m)
    {
        // Gain and frequency setters act on the selected band, so each edit needs its selection
        // first. Selecting adds no undo step. Band 3 stays selected afterwards, and knob 2
        // therefore shows its frequency.
        m.bands().selectBand(band2.index());
        m.bands().setBandGain(m.record().currentRecord().peqGain(left, band2) + 20.0);
        m.bands().selectBand(band3.index());
        m.bands().setBandFrequency(m.record().currentRecord().peqFrequency(left, band3) * 2.0);
    }
};

// ---------------------------------------------------------------- which record the editors show

TEST_F(StoredCompareTest, TheEditorsSwitchToTheStoredPresetAndBackWithEveryEditKept)
{
    ASSERT_EQ(model->record().storedCompare(), Compare::showsEdits);
    const int editedKnob = model->knobs().knob(2).value;
    const auto editedHandle = model->bands().handle(band3.index());

    ASSERT_TRUE(model->record().toggleStoredCompare());
    EXPECT_EQ(model->record().storedCompare(), Compare::showsStored);
    EXPECT_EQ(model->record().currentRecord(), stored);
    // The edits are held apart from the record on show, which is what lets the second toggle bring
    // them back unchanged.
    EXPECT_EQ(model->record().editedRecord(), edits);
    EXPECT_EQ(model->knobs().knob(2).value, stored.peqFrequency(left, band3));
    EXPECT_NE(model->bands().handle(band3.index()).x, editedHandle.x);

    ASSERT_TRUE(model->record().toggleStoredCompare());
    EXPECT_EQ(model->record().storedCompare(), Compare::showsEdits);
    EXPECT_EQ(model->record().currentRecord(), edits);
    EXPECT_EQ(model->knobs().knob(2).value, editedKnob);
    EXPECT_EQ(model->bands().handle(band3.index()).x, editedHandle.x);
    // The switches are not edits: the undo steps are the two edits.
    EXPECT_EQ(model->record().undoStepName(), "band 3 frequency");
}

TEST_F(StoredCompareTest, ThePageFollowsTheShownPresetsEqMode)
{
    // Gives the edits another mode than the stored preset, whose default mode opens the parametric
    // page, so that each toggle has to change the page.
    model->pages().chooseEqMode(1);
    const EqKind editedPage = model->pages().shownPage();
    ASSERT_NE(editedPage, EqKind::parametric);
    model->record().toggleStoredCompare();
    EXPECT_EQ(model->pages().shownPage(), EqKind::parametric);
    model->record().toggleStoredCompare();
    EXPECT_EQ(model->pages().shownPage(), editedPage);
}

TEST(StoredCompare, NothingToCompareBeforeAPresetIsStoredOrWhileTheEditsAreStored)
{
    auto model = std::make_unique<EditingModel>();
    EXPECT_EQ(model->record().storedCompare(), Compare::nothingStored);
    model->bands().setBandGain(100.0);
    // An edit alone is not enough: until a preset has been remembered there is nothing to switch
    // to, and the toggle reports false and changes nothing.
    EXPECT_FALSE(model->record().toggleStoredCompare());
    EXPECT_EQ(model->record().storedCompare(), Compare::nothingStored);

    // Written: the pedal stores the edits.
    model->record().rememberStored(model->record().currentRecord());
    EXPECT_EQ(model->record().storedCompare(), Compare::noEdits);
    const PresetRecord shown = model->record().currentRecord();
    EXPECT_FALSE(model->record().toggleStoredCompare());
    EXPECT_EQ(model->record().currentRecord(), shown);
}

TEST_F(StoredCompareTest, UndoingBackToTheStoredPresetLeavesNothingToCompare)
{
    // Two undos take back the frequency and then the gain. The state follows from comparing
    // contents, so the fixture's stored copy need not be remembered again.
    model->record().undo();
    model->record().undo();
    EXPECT_EQ(model->record().storedCompare(), Compare::noEdits);
}

TEST_F(StoredCompareTest, AWriteOrAReadWhileTheStoredPresetIsShownShowsTheEdits)
{
    model->record().toggleStoredCompare();
    // Acts as a write of the edits made while the stored preset is on show. Both records are then
    // equal, so the edits are shown and there is nothing left to compare.
    model->record().rememberStored(model->record().editedRecord());
    EXPECT_EQ(model->record().currentRecord(), edits);
    EXPECT_EQ(model->record().storedCompare(), Compare::noEdits);

    // Makes the edits differ from the stored copy once more; without that the toggle below would
    // be refused.
    model->bands().setBandGain(0.0);
    model->record().toggleStoredCompare();
    const PresetRecord read = PresetRecord::withDefaults();
    model->record().loadRecord(read);
    // A read replaces the edits but not the remembered copy, which still holds the earlier edits.
    // The defaults differ from it, so a comparison remains possible.
    EXPECT_EQ(model->record().storedCompare(), Compare::showsEdits);
    EXPECT_EQ(model->record().currentRecord(), read);
    EXPECT_EQ(model->record().editedRecord(), read);
}

// ---------------------------------------------------------------- an edit while the stored preset is shown

// Whatever the hand does while the stored preset is shown first brings the
// edits back and then acts on them, exactly as it would on the edits shown:
// the stored preset is never edited and no edit is lost.
struct EditWhileStoredCase {
    const char* name;
    // Takes the model as an argument because the same action runs on two of them, and so must not
    // depend on anything outside the model it is given.
    std::function<void(EditingModel&)> act;
};

void PrintTo(const EditWhileStoredCase& c, std::ostream* os)
{
    *os << c.name;
}

struct EditWhileStored : StoredCompareTest, ::testing::WithParamInterface<EditWhileStoredCase> { };

TEST_P(EditWhileStored, ActsOnTheEditsAsIfTheyWereShown)
{
    // This model gets the same read and edits but no stored preset, so it can only ever show its
    // edits. Its result after the action is the expected one.
    auto twin = std::make_unique<EditingModel>();
    twin->record().loadRecord(stored);
    editInto(*twin);
    GetParam().act(*twin);

    // The switch has to succeed before the action, or the test would compare two models that both
    // showed their edits all along.
    ASSERT_TRUE(model->record().toggleStoredCompare());
    GetParam().act(*model);

    EXPECT_NE(model->record().storedCompare(), Compare::showsStored);
    EXPECT_EQ(model->record().currentRecord(), twin->record().currentRecord());
    // Current and edited record must both match, which shows that the action reached the edits and
    // that they are on show again.
    EXPECT_EQ(model->record().editedRecord(), twin->record().currentRecord());
    EXPECT_EQ(model->knobs().knob(0).value, twin->knobs().knob(0).value);
    EXPECT_EQ(model->pages().shownPage(), twin->pages().shownPage());
    // An equal step name shows that switching back left no step of its own on top of the history.
    EXPECT_EQ(model->record().undoStepName(), twin->record().undoStepName());
}

// The undo cases work on the edits' history too: one undo takes back the frequency of band 3 but
// keeps the gain of band 2, and undo followed by redo ends with both edits in place.
INSTANTIATE_TEST_SUITE_P(StoredCompare, EditWhileStored,
    ::testing::Values(
        EditWhileStoredCase { "TurnTheGainKnob", [](EditingModel& m) { m.knobs().knobChanged(0, 40.0); } },
        EditWhileStoredCase { "DragAHandle",
            [](EditingModel& m) {
                // The drag is bracketed as a gesture, so returning to the edits has to work inside
                // an open gesture as well.
                m.record().beginGesture();
                m.bands().moveHandle(band2.index(), 100, 60);
                m.record().endGesture();
            } },
        EditWhileStoredCase {
            "TurnTheWheelOnAHandle", [](EditingModel& m) { m.bands().turnWheelOnHandle(band2.index(), 3, 1000); } },
        EditWhileStoredCase { "PressAnArrowKey", [](EditingModel& m) { m.bands().nudgeSelectedBand(0, 1); } },
        EditWhileStoredCase { "PressPageUp", [](EditingModel& m) { m.bands().stepSelectedBandQ(1); } },
        EditWhileStoredCase { "ResetABand", [](EditingModel& m) { m.bands().restoreBandDefaults(band3.index()); } },
        EditWhileStoredCase { "ChooseABandType", [](EditingModel& m) { m.bands().chooseBandType(band2.index(), 4); } },
        EditWhileStoredCase { "ChooseAnEqMode", [](EditingModel& m) { m.pages().chooseEqMode(2); } },
        EditWhileStoredCase { "LatchAndCompareBand1",
            [](EditingModel& m) {
                m.latch().latchValue(0, 1);
                m.latch().toggleCompare();
            } },
        EditWhileStoredCase { "Undo", [](EditingModel& m) { m.record().undo(); } },
        EditWhileStoredCase { "UndoThenRedo",
            [](EditingModel& m) {
                m.record().undo();
                m.record().redo();
            } }),
    [](const ::testing::TestParamInfo<EditWhileStoredCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace calyra
