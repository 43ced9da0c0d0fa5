#include "editing/EditingModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace calyra {
namespace {

using Compare = EditingModel::StoredCompare;

constexpr unsigned left = 0;
constexpr unsigned band2 = 1;
constexpr unsigned band3 = 2;

// The pedal stores the default preset; the edits raise band 2 and move
// band 3, so the curves, handles and knobs of the two differ.
struct StoredCompareTest : ::testing::Test {
    std::unique_ptr<EditingModel> model = std::make_unique<EditingModel>();
    PresetRecord stored = PresetRecord::withDefaults();
    PresetRecord edits;

    void SetUp() override
    {
        model->loadRecord(stored);
        model->rememberStored(stored);
        editInto(*model);
        edits = model->currentRecord();
    }

    static void editInto(EditingModel& m)
    {
        m.selectBand(band2);
        m.setBandGain(m.currentRecord().peqGain(left, band2) + 20.0);
        m.selectBand(band3);
        m.setBandFrequency(m.currentRecord().peqFrequency(left, band3) * 2.0);
    }
};

// ---------------------------------------------------------------- which record the editors show

TEST_F(StoredCompareTest, TheEditorsSwitchToTheStoredPresetAndBackWithEveryEditKept)
{
    ASSERT_EQ(model->storedCompare(), Compare::showsEdits);
    const int editedKnob = model->knob(2).value;
    const auto editedHandle = model->handle(band3);

    ASSERT_TRUE(model->toggleStoredCompare());
    EXPECT_EQ(model->storedCompare(), Compare::showsStored);
    EXPECT_EQ(model->currentRecord(), stored);
    EXPECT_EQ(model->editedRecord(), edits);
    EXPECT_EQ(model->knob(2).value, stored.peqFrequency(left, band3));
    EXPECT_NE(model->handle(band3).x, editedHandle.x);

    ASSERT_TRUE(model->toggleStoredCompare());
    EXPECT_EQ(model->storedCompare(), Compare::showsEdits);
    EXPECT_EQ(model->currentRecord(), edits);
    EXPECT_EQ(model->knob(2).value, editedKnob);
    EXPECT_EQ(model->handle(band3).x, editedHandle.x);
    // The switches are not edits: the undo steps are the two edits.
    EXPECT_EQ(model->undoStepName(), "band 3 frequency");
}

TEST_F(StoredCompareTest, ThePageFollowsTheShownPresetsEqMode)
{
    model->chooseEqMode(1);
    const EqKind editedPage = model->shownPage();
    ASSERT_NE(editedPage, EqKind::parametric);
    model->toggleStoredCompare();
    EXPECT_EQ(model->shownPage(), EqKind::parametric);
    model->toggleStoredCompare();
    EXPECT_EQ(model->shownPage(), editedPage);
}

TEST(StoredCompare, NothingToCompareBeforeAPresetIsStoredOrWhileTheEditsAreStored)
{
    auto model = std::make_unique<EditingModel>();
    EXPECT_EQ(model->storedCompare(), Compare::nothingStored);
    model->setBandGain(100.0);
    EXPECT_FALSE(model->toggleStoredCompare());
    EXPECT_EQ(model->storedCompare(), Compare::nothingStored);

    // Written: the pedal stores the edits.
    model->rememberStored(model->currentRecord());
    EXPECT_EQ(model->storedCompare(), Compare::noEdits);
    const PresetRecord shown = model->currentRecord();
    EXPECT_FALSE(model->toggleStoredCompare());
    EXPECT_EQ(model->currentRecord(), shown);
}

TEST_F(StoredCompareTest, UndoingBackToTheStoredPresetLeavesNothingToCompare)
{
    model->undo();
    model->undo();
    EXPECT_EQ(model->storedCompare(), Compare::noEdits);
}

TEST_F(StoredCompareTest, AWriteOrAReadWhileTheStoredPresetIsShownShowsTheEdits)
{
    model->toggleStoredCompare();
    model->rememberStored(model->editedRecord());
    EXPECT_EQ(model->currentRecord(), edits);
    EXPECT_EQ(model->storedCompare(), Compare::noEdits);

    model->setBandGain(0.0);
    model->toggleStoredCompare();
    const PresetRecord read = PresetRecord::withDefaults();
    model->loadRecord(read);
    EXPECT_EQ(model->storedCompare(), Compare::showsEdits);
    EXPECT_EQ(model->currentRecord(), read);
    EXPECT_EQ(model->editedRecord(), read);
}

// ---------------------------------------------------------------- an edit while the stored preset is shown

// Whatever the hand does while the stored preset is shown first brings the
// edits back and then acts on them, exactly as it would on the edits shown:
// the stored preset is never edited and no edit is lost.
struct EditWhileStoredCase {
    const char* name;
    std::function<void(EditingModel&)> act;
};

void PrintTo(const EditWhileStoredCase& c, std::ostream* os)
{
    *os << c.name;
}

struct EditWhileStored : StoredCompareTest, ::testing::WithParamInterface<EditWhileStoredCase> { };

TEST_P(EditWhileStored, ActsOnTheEditsAsIfTheyWereShown)
{
    auto twin = std::make_unique<EditingModel>();
    twin->loadRecord(stored);
    editInto(*twin);
    GetParam().act(*twin);

    ASSERT_TRUE(model->toggleStoredCompare());
    GetParam().act(*model);

    EXPECT_NE(model->storedCompare(), Compare::showsStored);
    EXPECT_EQ(model->currentRecord(), twin->currentRecord());
    EXPECT_EQ(model->editedRecord(), twin->currentRecord());
    EXPECT_EQ(model->knob(0).value, twin->knob(0).value);
    EXPECT_EQ(model->shownPage(), twin->shownPage());
    EXPECT_EQ(model->undoStepName(), twin->undoStepName());
}

INSTANTIATE_TEST_SUITE_P(StoredCompare, EditWhileStored,
    ::testing::Values(EditWhileStoredCase { "TurnTheGainKnob", [](EditingModel& m) { m.knobChanged(0, 40.0); } },
        EditWhileStoredCase { "DragAHandle",
            [](EditingModel& m) {
                m.beginGesture();
                m.moveHandle(band2, 100, 60);
                m.endGesture();
            } },
        EditWhileStoredCase { "TurnTheWheelOnAHandle", [](EditingModel& m) { m.turnWheelOnHandle(band2, 3, 1000); } },
        EditWhileStoredCase { "PressAnArrowKey", [](EditingModel& m) { m.nudgeSelectedBand(0, 1); } },
        EditWhileStoredCase { "PressPageUp", [](EditingModel& m) { m.stepSelectedBandQ(1); } },
        EditWhileStoredCase { "ResetABand", [](EditingModel& m) { m.restoreBandDefaults(band3); } },
        EditWhileStoredCase { "ChooseABandType", [](EditingModel& m) { m.chooseBandType(band2, 4); } },
        EditWhileStoredCase { "ChooseAnEqMode", [](EditingModel& m) { m.chooseEqMode(2); } },
        EditWhileStoredCase { "LatchAndCompareBand1",
            [](EditingModel& m) {
                m.latchValue(0, 1);
                m.toggleCompare();
            } },
        EditWhileStoredCase { "Undo", [](EditingModel& m) { m.undo(); } },
        EditWhileStoredCase { "UndoThenRedo",
            [](EditingModel& m) {
                m.undo();
                m.redo();
            } }),
    [](const ::testing::TestParamInfo<EditWhileStoredCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace calyra
