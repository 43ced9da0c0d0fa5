/*
 * Checks how wheel turns, double-clicks and arrow keys edit a band, and how many undo steps each
 * leaves. Wheel turns are first tested alone, as a decision from band and time whether a turn
 * belongs to the gesture before it. The other tests act on an editing model through its bands,
 * knobs and pages, then read the current record and undo to see where the steps lie. While the
 * channels are linked, an edit made on the left must also show on the right.
 */
#include "editing/EditingModel.h"
#include "editing/ValueText.h"
#include "editing/WheelGesture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

constexpr Channel left = Channel::left;
constexpr Channel right = Channel::right;
// Index 2, since band indexes start at 0 and the name counts from 1.
constexpr Band band3 = Band::at<2>();

struct Turn {
    unsigned band;
    std::int64_t timeMs;
};

struct WheelCase {
    const char* name;
    std::vector<Turn> turns;
    // One answer for each turn, true where the turn joins the one before. The first turn has
    // nothing to join, so it is false.
    std::vector<bool> continues;
};

void PrintTo(const WheelCase& wheelCase, std::ostream* out)
{
    *out << wheelCase.name;
}

class WheelGestures : public testing::TestWithParam<WheelCase> { };

TEST_P(WheelGestures, JoinTurnsOverOneHandleThatFollowEachOtherClosely)
{
    // One object takes the turns of a case in order, because each answer depends on the band and
    // time of the turn before. A turn joins if the band is the same and between 0 and gapMs
    // milliseconds have passed, with gapMs itself still included.
    WheelGesture gesture;
    std::vector<bool> continues;
    for (const Turn& turn : GetParam().turns)
        continues.push_back(gesture.turn(*Band::fromIndex(turn.band), turn.timeMs));
    EXPECT_EQ(continues, GetParam().continues);
}

INSTANTIATE_TEST_SUITE_P(Turns, WheelGestures,
    testing::Values(WheelCase { "OneTurn", { { 2, 1000 } }, { false } },
        WheelCase { "ThreeQuickNotches", { { 2, 1000 }, { 2, 1100 }, { 2, 1300 } }, { false, true, true } },
        WheelCase {
            "APauseStartsAnotherGesture", { { 2, 1000 }, { 2, 1000 + WheelGesture::gapMs + 1 } }, { false, false } },
        WheelCase { "PauseOfExactlyTheGap", { { 2, 1000 }, { 2, 1000 + WheelGesture::gapMs } }, { false, true } },
        WheelCase { "AnotherHandleStartsAnotherGesture", { { 2, 1000 }, { 3, 1050 } }, { false, false } },
        WheelCase { "AClockGoingBackStartsAnotherGesture", { { 2, 1000 }, { 2, 900 } }, { false, false } }),
    [](const testing::TestParamInfo<WheelCase>& caseInfo) { return std::string(caseInfo.param.name); });

class GestureEditingTest : public testing::Test {
protected:
    // Hands out a reference, so a test that needs an earlier state copies it before editing on.
    const PresetRecord& record() const { return model->record().currentRecord(); }
    std::unique_ptr<EditingModel> model = std::make_unique<EditingModel>();
};

TEST_F(GestureEditingTest, TheWheelOverAHandleChangesThatBandsQAndOneGestureIsOneUndoStep)
{
    const PresetRecord before = record();
    const unsigned qBefore = before.peqQ(left, band3);

    // Three notches 100 ms apart, each worth one Q step. The turn also selects the band, although
    // nothing selected it beforehand.
    model->bands().turnWheelOnHandle(band3.index(), 1, 1000);
    model->bands().turnWheelOnHandle(band3.index(), 1, 1100);
    model->bands().turnWheelOnHandle(band3.index(), 1, 1200);

    EXPECT_EQ(model->bands().selectedBand(), band3);
    EXPECT_EQ(record().peqQ(left, band3), qBefore + 3);
    EXPECT_EQ(record().peqQ(right, band3), qBefore + 3) << "linked: the right band follows";
    ASSERT_TRUE(model->record().undo());
    EXPECT_EQ(record(), before) << "one undo step for the whole gesture";
    EXPECT_FALSE(model->record().canUndo());
}

TEST_F(GestureEditingTest, WheelTurnsAfterAPauseOrAnotherEditAreStepsOfTheirOwn)
{
    const PresetRecord start = record();
    model->bands().turnWheelOnHandle(band3.index(), -1, 1000);
    const PresetRecord afterFirst = record();
    model->bands().turnWheelOnHandle(band3.index(), -1, 1000 + WheelGesture::gapMs + 50);
    const PresetRecord afterSecond = record();
    // setBandGain takes no band: it acts on the selected one, which the turns before made band 3.
    model->bands().setBandGain(120);
    // Only 50 ms after the previous turn and thus within the gap, but the gain edit in between
    // still makes this a step of its own.
    model->bands().turnWheelOnHandle(band3.index(), -1, 1000 + WheelGesture::gapMs + 100);

    ASSERT_TRUE(model->record().undo());
    // Only Q is compared here, because the gain edit is still in place. The next undo removes it
    // and the whole record can be compared.
    EXPECT_EQ(record().peqQ(left, band3), afterSecond.peqQ(left, band3));
    ASSERT_TRUE(model->record().undo());
    EXPECT_EQ(record(), afterSecond);
    ASSERT_TRUE(model->record().undo());
    EXPECT_EQ(record(), afterFirst);
    ASSERT_TRUE(model->record().undo());
    EXPECT_EQ(record(), start);
}

TEST_F(GestureEditingTest, TheWheelStopsAtTheEndsOfTheQRangeWithoutAnUndoStep)
{
    for (int notch = 0; notch < 100; ++notch)
        model->bands().turnWheelOnHandle(band3.index(), 1, 1000 + 10 * notch);
    // The notches are 10 ms apart and form one gesture. Q climbs to 81, the top of its range, and
    // the turns beyond add nothing, so one undo empties the history.
    EXPECT_EQ(record().peqQ(left, band3), 81);
    ASSERT_TRUE(model->record().undo());
    EXPECT_FALSE(model->record().canUndo());
}

// A double-click makes a band flat whatever its type: 0 dB, the type's
// neutral Q, the band's frequency of a new record.
struct ResetCase {
    const char* name;
    int typeItem; // the band-type chooser's item
    const char* shownQ;
};

void PrintTo(const ResetCase& resetCase, std::ostream* out)
{
    *out << resetCase.name;
}

// The fixture already derives from testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in that base a second time.
class ResetMeansFlat : public GestureEditingTest, public testing::WithParamInterface<ResetCase> { };

TEST_P(ResetMeansFlat, ADoubleClickOnAHandleFlattensItsBandAsOneUndoStep)
{
    // Read before any edit, so this is the frequency of a new record that the reset has to bring
    // back.
    const unsigned newRecordHz = record().peqFrequency(left, band3);
    model->bands().chooseBandType(band3.index(), GetParam().typeItem);
    model->bands().moveHandle(band3.index(), 40, 30);
    model->bands().setBandQ(70);
    // Taken after the type, the position and the Q have been changed: undoing the reset must lead
    // here and not further back.
    const PresetRecord edited = record();

    model->bands().restoreBandDefaults(band3.index());

    EXPECT_EQ(record().peqFrequency(left, band3), newRecordHz);
    EXPECT_EQ(ValueText::gainOfByte(record().peqGain(left, band3)), "0.0 dB");
    EXPECT_EQ(ValueText::qOfByte(record().peqQ(left, band3)), GetParam().shownQ);
    EXPECT_EQ(record().peqQ(right, band3), record().peqQ(left, band3)) << "linked: the right band follows";
    // The handle must follow the record, so its position is checked against the plot's own mapping
    // of the frequency.
    EXPECT_EQ(model->bands().handle(band3.index()).x, model->curves().plotMapping().handleX(newRecordHz));
    ASSERT_TRUE(model->record().undo());
    EXPECT_EQ(record(), edited);
}

// Resetting a band knob by knob must give the same result as a double-click on its handle. Knobs
// 0, 1 and 2 are gain, Q and frequency; the first two hold stored bytes and are compared as shown
// text, the frequency as a plain number.
TEST_P(ResetMeansFlat, AKnobsDoubleClickValueIsTheFlatBandsValue)
{
    model->bands().chooseBandType(band3.index(), GetParam().typeItem);
    model->bands().selectBand(band3.index());

    EXPECT_EQ(ValueText::gainOfByte(model->knobs().knob(0).defaultValue), "0.0 dB");
    EXPECT_EQ(ValueText::qOfByte(model->knobs().knob(1).defaultValue), GetParam().shownQ);
    EXPECT_EQ(model->knobs().knob(2).defaultValue, PresetRecord::withDefaults().peqFrequency(left, band3));
}

// Q 0.69 is the stored step nearest 0.71; for the passes it is also the
// highest step that gives no resonant peak at the corner.
INSTANTIATE_TEST_SUITE_P(BandTypes, ResetMeansFlat,
    testing::Values(ResetCase { "HighPass", 1, "Q 0.69" }, ResetCase { "LowShelf", 2, "Q 0.69" },
        ResetCase { "Peak", 3, "Q 0.69" }, ResetCase { "HighShelf", 4, "Q 0.69" },
        ResetCase { "LowPass", 5, "Q 0.69" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(GestureEditingTest, AVintageGainKnobsDoubleClickValueIsZeroDecibels)
{
    // The knobs change with the EQ mode: on the vintage page knob 3 is a gain knob and its default
    // must read 0 dB too.
    model->pages().chooseEqMode(PresetRecord::vintage);
    EXPECT_EQ(ValueText::gainOfByte(model->knobs().knob(3).defaultValue), "0.0 dB");
}

// A decibel is five steps of the gain byte and 75 is 0 dB, so +1 dB gives 80 and +15 dB gives 150.
// A semitone is a factor of about 1.0595: 440 Hz goes up to 466 and down to 415. Results stop at
// the range ends: 148 + 5 would be 153 but becomes 150.
struct NudgeCase {
    const char* name;
    unsigned startHz;
    unsigned startGainByte;
    int semitones;
    int gainDb;
    unsigned movedHz;
    unsigned movedGainByte;
};

void PrintTo(const NudgeCase& nudgeCase, std::ostream* out)
{
    *out << nudgeCase.name;
}

class ArrowKeys : public testing::TestWithParam<NudgeCase> { };

TEST_P(ArrowKeys, MoveTheSelectedBandASemitoneOrADecibelAsOneUndoStep)
{
    const NudgeCase& c = GetParam();
    auto model = std::make_unique<EditingModel>();
    model->bands().selectBand(band3.index());
    // The two setters act on the selected band, so selectBand has to come first.
    model->bands().setBandFrequency(c.startHz);
    model->bands().setBandGain(c.startGainByte);
    // Taken after the starting values are set, so the undo below may take back the key press but
    // not the set-up.
    const PresetRecord before = model->record().currentRecord();

    // True even where the band already stands at the end of its range and cannot move.
    EXPECT_TRUE(model->bands().nudgeSelectedBand(c.semitones, c.gainDb));

    EXPECT_EQ(model->record().currentRecord().peqFrequency(left, band3), c.movedHz);
    EXPECT_EQ(model->record().currentRecord().peqGain(left, band3), c.movedGainByte);
    // At a range end the press changes nothing and leaves no step, and an undo would take back a
    // set-up edit instead.
    if (model->record().currentRecord() != before) {
        ASSERT_TRUE(model->record().undo());
        EXPECT_EQ(model->record().currentRecord(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, ArrowKeys,
    testing::Values(NudgeCase { "RightASemitoneUp", 440, 75, 1, 0, 466, 75 },
        NudgeCase { "LeftASemitoneDown", 440, 75, -1, 0, 415, 75 },
        NudgeCase { "UpADecibel", 1000, 75, 0, 1, 1000, 80 }, NudgeCase { "DownADecibel", 1000, 75, 0, -1, 1000, 70 },
        NudgeCase { "AtLeastOneHertzAtTheBottom", 20, 75, 1, 0, 21, 75 },
        NudgeCase { "StopsAtTwentyHertz", 20, 75, -1, 0, 20, 75 },
        NudgeCase { "StopsAtTwentyKilohertz", 20000, 75, 1, 0, 20000, 75 },
        NudgeCase { "StopsAtPlusFifteenDecibels", 1000, 148, 0, 1, 1000, 150 }),
    [](const testing::TestParamInfo<NudgeCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(GestureEditingTest, TheArrowKeysMoveNothingOffTheParametricPage)
{
    // Leaves the parametric page. The copy is taken afterwards, so the change of mode does not
    // count as a difference.
    model->pages().chooseEqMode(1);
    const PresetRecord before = record();
    EXPECT_FALSE(model->bands().nudgeSelectedBand(1, 1));
    EXPECT_EQ(record(), before);
}

} // namespace
} // namespace calyra
