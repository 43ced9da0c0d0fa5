/*
 * Checks the parametric side of EditingModel: handle drags, knobs, band types, channels, and the
 * switch between a latched value and an edit. Parametric edits go to one band of the edited
 * channel, and to both channels while linked, so tests set up the record first, then the channel,
 * then the band. Results are read back as stored values, handle positions, debug text and undo
 * state. Handle positions need care, since a pixel mapped to a stored value and back can land
 * elsewhere.
 */
#include "editing/EditingModel.h"
#include "tests/support/EditorRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace calyra {
namespace {

using test::changedOffsets;
using test::recordWithStrayBytes;

// The parametric response a record has, computed the plotter's way.
Magnitudes parametricResponseOf(PresetRecord record, Channel channel)
{
    // A new ParametricEq holds nothing from earlier edits. When its curve equals the model's, the
    // model's updates have ended where a design from scratch would.
    auto eq = std::make_unique<ParametricEq>();
    auto shared = std::make_unique<PublishedResponses>();
    eq->initialDesign(record);
    eq->computeCurves(record, *shared);
    return shared->peq[channel.index()];
}

struct ParametricEditing : ::testing::Test {
    std::unique_ptr<EditingModel> model = std::make_unique<EditingModel>();
    // Collects the model's debug lines in order. Some tests clear it after their set-up, so that
    // the text they compare covers just the calls that follow.
    std::string debug;

    void SetUp() override
    {
        model->debugLines().setOutput([this](const char* line) { debug += line; });
    }
    const PresetRecord& record() const { return model->record().currentRecord(); }
    int pw() const { return model->curves().plotMapping().plotWidth(); }
    int ph() const { return model->curves().plotMapping().plotHeight(); }
    // Gives band index 2 on the right 2500 Hz and gain 40, unlike the left's 500 Hz, then picks
    // the edited channel. The link must be cleared first, because channel 1 is refused while
    // linked. ASSERT_TRUE returns from the function it stands in, so this helper has to return
    // void.
    void makeIndependent(unsigned channel)
    {
        PresetRecord r = recordWithStrayBytes();
        r.setChannelsLinked(false);
        r.setPeqFrequency(Channel::right, Band::at<2>(), 2500);
        r.setPeqGain(Channel::right, Band::at<2>(), 40);
        model->record().loadRecord(r);
        ASSERT_TRUE(model->channels().setEditChannel(channel));
    }
};

// ---------------------------------------------------------------- handle drags

struct DragCase {
    const char* name;
    int x; // top-left; large values stand for "past the right/bottom edge"
    int y;
    int frequencyHz; // −1: not checked
    int gainByte;    // −1: not checked
};

void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

class HandleDrag : public ParametricEditing, public ::testing::WithParamInterface<DragCase> { };

TEST_P(HandleDrag, ToTheEdgesGivesTheEndsOfTheRanges)
{
    const DragCase& c = GetParam();
    // 9999 stands for the edge itself and 10000 for 40 pixels beyond it. They are resolved here
    // because the table is built without knowing the plot size.
    const int x = c.x == 9999 ? pw() : c.x == 10000 ? pw() + 40 : c.x;
    const int y = c.y == 9999 ? ph() : c.y == 10000 ? ph() + 40 : c.y;
    // Both moves belong to one gesture. The first takes the handle elsewhere, so the final values
    // must come from the last position.
    model->record().beginGesture();
    model->bands().moveHandle(2, 100, 100);
    model->bands().moveHandle(2, x, y);
    model->record().endGesture();

    if (c.frequencyHz >= 0) {
        EXPECT_EQ(record().peqFrequency(Channel::left, Band::at<2>()), c.frequencyHz);
    }
    if (c.gainByte >= 0) {
        EXPECT_EQ(record().peqGain(Channel::left, Band::at<2>()), c.gainByte);
    }
    // Linked: the right channel follows.
    EXPECT_EQ(
        record().peqFrequency(Channel::right, Band::at<2>()), record().peqFrequency(Channel::left, Band::at<2>()));
    EXPECT_EQ(record().peqGain(Channel::right, Band::at<2>()), record().peqGain(Channel::left, Band::at<2>()));

    const auto handle = model->bands().handle(2);
    // The handle stays where the pointer left it, clamped to the plot, and is not recomputed from
    // the rounded stored value.
    EXPECT_EQ(handle.x, model->curves().plotMapping().clampHandleX(x));
    EXPECT_EQ(handle.y, model->curves().plotMapping().clampHandleY(y));
    EXPECT_TRUE(handle.selected);
    EXPECT_EQ(model->bands().selectedBand().index(), 2u);
    EXPECT_TRUE(model->latch().compareFlag());
    EXPECT_EQ(model->curves().peqResponse(Channel::left), parametricResponseOf(record(), Channel::left));
}

// y grows downwards, so 0 gives gain 150 and the bottom edge gives 0. The middle of the
// logarithmic frequency axis is the geometric mean of its ends: sqrt(20 * 20000) = 632.45, stored
// as 632.
INSTANTIATE_TEST_SUITE_P(Edges, HandleDrag,
    ::testing::Values(DragCase { "LeftEdge", 0, 50, 20, -1 }, DragCase { "RightEdge", 9999, 50, 20000, -1 },
        DragCase { "Top", 50, 0, -1, 150 }, DragCase { "Bottom", 50, 9999, -1, 0 },
        DragCase { "PastTopLeft", -40, -40, 20, 150 }, DragCase { "PastBottomRight", 10000, 10000, 20000, 0 },
        DragCase { "Middle", 262, 119, 632, 75 }),
    [](const ::testing::TestParamInfo<DragCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ParametricEditing, ClickingAHandleSelectsItsBandWithoutRoundingItsFrequency)
{
    PresetRecord r = recordWithStrayBytes();
    // Such values need not fall exactly on a pixel, so deriving them again from the handle
    // position could change them.
    const std::uint16_t frequencies[5] = { 1000, 1234, 4321, 64, 15000 };
    for (const Band b : Band::all())
        r.setPeqFrequency(Channel::left, b, frequencies[b.index()]);
    model->record().loadRecord(r);
    for (unsigned b = 0; b < 5; ++b) {
        const auto handle = model->bands().handle(b);
        model->record().beginGesture();
        // A move to the position the handle already has must select the band without writing the
        // record.
        model->bands().moveHandle(b, handle.x, handle.y); // mouseDown
        model->bands().moveHandle(b, handle.x, handle.y); // mouseUp
        model->record().endGesture();
        EXPECT_EQ(model->bands().selectedBand().index(), b);
        EXPECT_TRUE(model->bands().handle(b).selected);
    }
    EXPECT_EQ(record(), r);
    // Gestures that changed nothing must leave no undo step behind.
    EXPECT_FALSE(model->record().canUndo());
}

TEST_F(ParametricEditing, KnobsEditTheSelectedBandAndMoveItsHandle)
{
    model->bands().selectBand(3);
    const auto before = model->bands().handle(3);
    model->bands().setBandFrequency(1234.0);
    EXPECT_EQ(record().peqFrequency(Channel::left, Band::at<3>()), 1234);
    EXPECT_EQ(model->bands().handle(3).x, model->curves().plotMapping().handleX(1234));
    // A frequency edit moves the handle sideways, so its height must stay at the same pixel.
    EXPECT_EQ(model->bands().handle(3).y, before.y);

    model->bands().setBandGain(140.0);
    EXPECT_EQ(record().peqGain(Channel::left, Band::at<3>()), 140);
    EXPECT_EQ(model->bands().handle(3).y, model->curves().plotMapping().handleY(140));

    model->bands().setBandQ(200.0); // beyond the knob's 0..81
    EXPECT_EQ(record().peqQ(Channel::left, Band::at<3>()), 81);
    // Below the range, so it is clamped to 20 Hz, the lowest frequency.
    model->bands().setBandFrequency(5.0);
    EXPECT_EQ(record().peqFrequency(Channel::left, Band::at<3>()), 20);

    EXPECT_EQ(record().peqFrequency(Channel::right, Band::at<3>()), 20); // linked
    EXPECT_EQ(record().peqQ(Channel::right, Band::at<3>()), 81);
    EXPECT_TRUE(model->latch().compareFlag());
    EXPECT_EQ(model->curves().peqResponse(Channel::right), parametricResponseOf(record(), Channel::right));

    // The knob shows the clamped value, 20, and not the 5 that was asked for.
    const auto knob = model->knobs().knob(2);
    EXPECT_EQ(knob.value, 20);
    EXPECT_EQ(knob.range, KnobRange::frequencyRange());
    EXPECT_STREQ(knob.label, "Frequency");
}

TEST_F(ParametricEditing, KnobsEchoingADragLeaveTheHandleUnderThePointer)
{
    // A position whose frequency and gain, mapped back, land a pixel away.
    const PlotMapping& map = model->curves().plotMapping();
    // Takes a pixel through the stored value and back: its frequency is snapped to the range, cut
    // to whole hertz and mapped to a pixel again.
    const auto mappedBackX
        = [&](int x) { return map.handleX(std::trunc(KnobRange::frequencyRange().snap(map.frequencyAtHandleX(x)))); };
    const auto mappedBackY
        = [&](int y) { return map.handleY(std::trunc(KnobRange::byteRange(150).snap(map.gainByteAtHandleY(y)))); };
    int x = 1;
    // Stops at the first pixel that does not survive the round trip. The height is searched
    // separately below, as the two axes are rounded independently.
    while (x < pw() && mappedBackX(x) == x)
        ++x;
    int y = 1;
    while (y < ph() && mappedBackY(y) == y)
        ++y;
    // The loops also end on reaching the plot's edge, so this confirms that a displaced pixel was
    // really found.
    ASSERT_NE(mappedBackX(x), x);
    ASSERT_NE(mappedBackY(y), y);

    model->record().beginGesture();
    model->bands().moveHandle(1, x, y);
    // A knob reporting the value it already has must not count as a new edit. Recomputing the
    // handle from the rounded value would pull it away from the pointer.
    model->knobs().knobChanged(2, model->knobs().knob(2).value); // the knobs follow the drag and notify
    model->knobs().knobChanged(0, model->knobs().knob(0).value);
    model->knobs().knobChanged(1, model->knobs().knob(1).value);
    model->record().endGesture();
    EXPECT_EQ(model->bands().handle(1).x, x);
    EXPECT_EQ(model->bands().handle(1).y, y);
}

// ---------------------------------------------------------------- band types

struct BandTypeCase {
    const char* name;
    unsigned band;
    // Item 0 switches the band off; items 1 to 5 choose a type, stored as item - 1.
    int item;
    bool linked;
    Channel channel;
    std::function<void(PresetRecord&)> expected; // applied to the record before
};

void PrintTo(const BandTypeCase& c, std::ostream* os)
{
    *os << c.name;
}

class BandTypeChoice : public ParametricEditing, public ::testing::WithParamInterface<BandTypeCase> { };

TEST_P(BandTypeChoice, WritesTheEnableBitsAndTypesOfTheEditedChannels)
{
    const BandTypeCase& c = GetParam();
    PresetRecord start = recordWithStrayBytes();
    start.setChannelsLinked(c.linked);
    model->record().loadRecord(start);
    ASSERT_TRUE(model->channels().setEditChannel(c.channel.index()));
    // Copied before the choice, so that the checks below can tell whether the curve was redrawn.
    const Magnitudes curveBefore = model->curves().peqResponse(c.channel);

    model->bands().chooseBandType(c.band, c.item);

    // The expected record is made with plain bit masks, apart from the model. Comparing it whole
    // also catches changes to the other channel when the two are independent.
    PresetRecord expected = start;
    c.expected(expected);
    EXPECT_EQ(record(), expected);
    EXPECT_EQ(model->bands().selectedBand().index(), c.band);
    EXPECT_EQ(model->bands().bandTypeItem(c.band), c.item);
    EXPECT_EQ(model->bands().handle(c.band).visible, c.item != 0);
    EXPECT_NE(model->curves().peqResponse(c.channel), curveBefore);
    EXPECT_EQ(model->curves().peqResponse(c.channel), parametricResponseOf(record(), c.channel));
}

// For band index b the enable bit is 22 + b on the left and 27 + b on the right, so index 2 uses
// bits 24 and 29. The three type bits start at 3 * b and 15 + 3 * b, so index 4 uses 12 and 27.
// Switching off leaves the type alone. High pass is type 0, so clearing its bits is enough.
INSTANTIATE_TEST_SUITE_P(Items, BandTypeChoice,
    ::testing::Values(BandTypeCase { "OffBand3Linked", 2, 0, true, Channel::left,
                          [](PresetRecord& r) { r.setModeWord(r.modeWord() & ~((1u << 24) | (1u << 29))); } },
        BandTypeCase { "OffBand3IndependentLeft", 2, 0, false, Channel::left,
            [](PresetRecord& r) { r.setModeWord(r.modeWord() & ~(1u << 24)); } },
        BandTypeCase { "OffBand3IndependentRight", 2, 0, false, Channel::right,
            [](PresetRecord& r) { r.setModeWord(r.modeWord() & ~(1u << 29)); } },
        BandTypeCase { "HighShelfBand2Linked", 1, 4, true, Channel::left,
            [](PresetRecord& r) {
                // Item 4 stores type 3. The old bits are cleared first, since OR alone would turn
                // an earlier 4 into 7.
                r.setBandTypeWord((r.bandTypeWord() & ~((7u << 3) | (7u << 18))) | (3u << 3) | (3u << 18));
            } },
        BandTypeCase { "HighShelfBand2IndependentRight", 1, 4, false, Channel::right,
            [](PresetRecord& r) { r.setBandTypeWord((r.bandTypeWord() & ~(7u << 18)) | (3u << 18)); } },
        BandTypeCase { "HighPassBand5Linked", 4, 1, true, Channel::left,
            [](PresetRecord& r) { r.setBandTypeWord(r.bandTypeWord() & ~((7u << 12) | (7u << 27))); } }),
    [](const ::testing::TestParamInfo<BandTypeCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ParametricEditing, ChoosingATypeSwitchesAnOffBandBackOnAndSaysWhichType)
{
    model->bands().chooseBandType(2, 0);
    model->bands().chooseBandType(2, 5);
    EXPECT_EQ(record().bandEnabled(Channel::left, Band::at<2>()), 1u);
    EXPECT_EQ(record().bandEnabled(Channel::right, Band::at<2>()), 1u);
    EXPECT_EQ(record().bandType(Channel::left, Band::at<2>()), PresetRecord::lowPass);
    EXPECT_TRUE(model->bands().handle(2).visible);
    // A single line is expected, so switching off prints nothing. The number is the stored type:
    // item 5 prints 4.
    EXPECT_EQ(debug, "selected: 4\n");

    const PresetRecord before = record();
    // Items end at 5 and band indices at 4, so both calls must be ignored.
    model->bands().chooseBandType(2, 6); // no such item
    model->bands().chooseBandType(5, 1); // no such band
    EXPECT_EQ(record(), before);
}

// ---------------------------------------------------------------- latch and compare

struct LatchCase {
    const char* name;
    int item;
    std::function<void(EditingModel&)> edit;
    std::function<int(const PresetRecord&, Channel channel)> field; // band 1's latched field
};

void PrintTo(const LatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class LatchAndCompare : public ParametricEditing, public ::testing::WithParamInterface<LatchCase> { };

TEST_P(LatchAndCompare, TheSpaceBarSwitchesBand1BetweenTheLatchedValueAndTheEditBothWays)
{
    const LatchCase& c = GetParam();
    // Both channels run on one model, so the second pass starts with the first pass's latch still
    // set; latching again replaces it.
    for (const Channel channel : Channel::all()) {
        SCOPED_TRACE(channel.index());
        makeIndependent(channel.index());
        debug.clear();
        const int latched = c.field(record(), channel);

        model->latch().latchValue(0, c.item);
        EXPECT_EQ(model->latch().latchGain(), c.item == 1);
        EXPECT_EQ(model->latch().latchQ(), c.item == 2);
        EXPECT_EQ(model->latch().latchFrequency(), c.item == 3);
        EXPECT_EQ(c.field(model->latch().latchRecord(), channel), latched);

        // The gain and Q edits act on the selected band, so band 1 has to be selected before the
        // edit.
        model->bands().selectBand(0);
        c.edit(*model);
        // If the edit gave the latched value again, a switch could not be told from doing nothing.
        ASSERT_NE(c.field(record(), channel), latched);
        const PresetRecord edited = record();
        EXPECT_TRUE(model->latch().compareFlag());
        // Another band selected: still band 1 switches.
        model->bands().selectBand(2);

        model->latch().toggleCompare(); // the latched value
        EXPECT_EQ(c.field(record(), channel), latched);
        // The flag is true while the edit is current and false while the latched value is.
        EXPECT_FALSE(model->latch().compareFlag());
        // The switch may not touch the other channel's band 1 gain or any of these band 3 values,
        // even though band 3 is the selected one.
        const Channel other = channel == Channel::left ? Channel::right : Channel::left;
        const Band band1 = Band::at<0>();
        const Band band3 = Band::at<2>();
        EXPECT_EQ(record().peqGain(other, band1), edited.peqGain(other, band1));
        EXPECT_EQ(record().peqGain(channel, band3), edited.peqGain(channel, band3));
        EXPECT_EQ(record().peqFrequency(channel, band3), edited.peqFrequency(channel, band3));
        EXPECT_EQ(record().peqQ(channel, band3), edited.peqQ(channel, band3));

        model->latch().toggleCompare(); // the edit again
        EXPECT_TRUE(model->latch().compareFlag());
        // The whole record must return, so the edited value has to be kept while the latched one
        // is in place.
        EXPECT_EQ(record(), edited);

        // A third switch leaves the latched value current, so that undoing it below must lead back
        // to the edit.
        model->latch().toggleCompare(); // and the latched value once more
        EXPECT_EQ(c.field(record(), channel), latched);
        // The text is compared exactly, including the spelling of its first word. The printed
        // number is the flag before the switch, which starts true, hence 1, 0, 1.
        EXPECT_EQ(
            debug, "Laatchhed val: " + std::to_string(c.item) + "\ncompareFlag: 1\ncompareFlag: 0\ncompareFlag: 1\n");

        // Each switch is one undo step.
        model->record().undo();
        EXPECT_EQ(record(), edited);
    }
}

// The frequency case uses a drag, which sets the gain as well; its field reads just the frequency,
// but the second switch must still restore the full edited record.
INSTANTIATE_TEST_SUITE_P(Fields, LatchAndCompare,
    ::testing::Values(LatchCase { "Gain", 1, [](EditingModel& m) { m.bands().setBandGain(3); },
                          [](const PresetRecord& r, Channel c) { return int(r.peqGain(c, Band::at<0>())); } },
        LatchCase { "Q", 2, [](EditingModel& m) { m.bands().setBandQ(7); },
            [](const PresetRecord& r, Channel c) { return int(r.peqQ(c, Band::at<0>())); } },
        LatchCase { "Frequency", 3, [](EditingModel& m) { m.bands().moveHandle(0, 400, 30); },
            [](const PresetRecord& r, Channel c) { return int(r.peqFrequency(c, Band::at<0>())); } }),
    [](const ::testing::TestParamInfo<LatchCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ParametricEditing, OnlyBand1Latches)
{
    for (unsigned band = 1; band < 5; ++band)
        for (int item = 1; item <= 3; ++item)
            model->latch().latchValue(band, item);
    // The items that latch are 1 to 3, so 4 is ignored even for band 1.
    model->latch().latchValue(0, 4);
    EXPECT_FALSE(model->latch().latchGain() || model->latch().latchQ() || model->latch().latchFrequency());
    // Still equal to a default-constructed record, so none of the refused calls stored anything.
    EXPECT_EQ(model->latch().latchRecord(), PresetRecord());
    EXPECT_EQ(debug, "");
}

TEST_F(ParametricEditing, WithNothingLatchedTheSpaceBarChangesNothingAndAddsNoUndoStep)
{
    makeIndependent(1);
    model->bands().selectBand(2);
    model->bands().setBandGain(90);
    const PresetRecord edited = record();
    debug.clear();

    model->latch().toggleCompare();
    model->latch().toggleCompare();

    EXPECT_EQ(record(), edited);
    EXPECT_TRUE(model->latch().compareFlag());
    EXPECT_EQ(debug, "");
    // One undo must take the gain from 90 back to 40. Had the two switches added steps, it would
    // undo one of those and the gain would still be 90.
    model->record().undo();
    EXPECT_EQ(record().peqGain(Channel::right, Band::at<2>()), 40);
    model->record().redo();
    EXPECT_FALSE(model->record().canRedo());
    EXPECT_EQ(record(), edited);
}

// ---------------------------------------------------------------- channels

TEST_F(ParametricEditing, TheRightChannelIsChosenOnlyWhileIndependent)
{
    // The default record is linked, and the right channel cannot be edited alone while that holds.
    EXPECT_FALSE(model->channels().setEditChannel(1));
    EXPECT_EQ(model->channels().editChannel().index(), 0u);

    const PresetRecord linked = record();
    model->channels().setChannelsLinked(false);
    PresetRecord expected = linked;
    // Bit 7 of the mode word, 0x80, is set while the channels are independent. Unlinking changes
    // nothing else.
    expected.setModeWord(linked.modeWord() | 0x80u);
    EXPECT_EQ(record(), expected);
    EXPECT_TRUE(model->channels().setEditChannel(1));
    EXPECT_EQ(model->channels().editChannel().index(), 1u);
    EXPECT_FALSE(model->channels().setEditChannel(2));

    // Linking moves editing back to the left channel. No value was edited in between, so the
    // record equals the first one again.
    model->channels().setChannelsLinked(true);
    EXPECT_EQ(model->channels().editChannel().index(), 0u);
    EXPECT_EQ(record(), linked);
    // Linking is an undo step of its own, so undo brings back the independent record.
    EXPECT_TRUE(model->record().undo());
    EXPECT_EQ(record(), expected);
}

TEST_F(ParametricEditing, HandlesAndKnobsShowTheEditedChannel)
{
    makeIndependent(1);
    EXPECT_EQ(model->bands().handle(2).x, model->curves().plotMapping().handleX(2500));
    EXPECT_EQ(model->bands().handle(2).y, model->curves().plotMapping().handleY(40));
    model->bands().selectBand(2);
    EXPECT_EQ(model->knobs().knob(0).value, 40);
    EXPECT_EQ(model->knobs().knob(2).value, 2500);
    // The band selection survives the change of channel: the knob still shows band index 2, now
    // with the left channel's 500 Hz.
    ASSERT_TRUE(model->channels().setEditChannel(0));
    EXPECT_EQ(model->knobs().knob(2).value, 500);
    EXPECT_EQ(model->bands().handle(2).x, model->curves().plotMapping().handleX(500));
}

TEST_F(ParametricEditing, CurvesAreStrokedByLinkAndEditedChannel)
{
    // While linked, one curve stands for both channels.
    auto strokes = model->curves().curveStrokes();
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].channel.index(), 0u);
    EXPECT_EQ(strokes[0].argb, 0xffffffffu);

    makeIndependent(1);
    strokes = model->curves().curveStrokes();
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].channel.index(), 0u);
    // The channel not being edited is faint and thin: alpha 0x4c is 76 of 255, about 30 percent.
    EXPECT_EQ(strokes[0].argb, 0x4cffffffu);
    EXPECT_EQ(strokes[0].thickness, 0.5f);
    EXPECT_EQ(strokes[1].channel.index(), 1u);
    EXPECT_EQ(strokes[1].argb, 0xffe0b44au);
    ASSERT_TRUE(model->channels().setEditChannel(0));
    // The colour of the second stroke depends on which channel is edited.
    EXPECT_EQ(model->curves().curveStrokes()[1].argb, 0xff70823eu);
}

TEST_F(ParametricEditing, ThePathsFollowThePlotSize)
{
    // A margin of 9 on each side leaves 318 - 2 * 9 = 300 by 118 - 2 * 9 = 100 for the curve. The
    // path must therefore lie between x 9 and 309 and end by y 109.5.
    model->curves().setPlotSize(318, 118);
    const auto bounds = model->curves().curvePath(EqKind::parametric, Channel::left).getBounds();
    EXPECT_GE(bounds.getX(), 9.0f);
    EXPECT_LE(bounds.getRight(), 9.0f + 300.0f);
    EXPECT_LE(bounds.getBottom(), 9.0f + 100.0f + 0.5f);
    // No edit takes place, so the handle must follow the new size by itself, at the 100 Hz of band
    // index 0.
    EXPECT_EQ(model->bands().handle(0).x, model->curves().plotMapping().handleX(100));
}

// ---------------------------------------------------------------- band numbers

// A view's band number that names no band: the model refuses it.
struct NoBandCase {
    const char* name;
    std::function<void(EditingModel&, unsigned bandIndex)> act;
};

void PrintTo(const NoBandCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoSuchBand : public ParametricEditing, public ::testing::WithParamInterface<NoBandCase> { };

TEST_P(NoSuchBand, ChangesNeitherTheRecordNorTheSelection)
{
    const PresetRecord before = record();
    // 5 is the first index past the five bands, and 4294967295 is what -1 becomes as a 32-bit
    // unsigned number.
    for (const unsigned bandIndex : { 5u, 4294967295u }) {
        SCOPED_TRACE(bandIndex);
        GetParam().act(*model, bandIndex);

        EXPECT_EQ(record(), before);
        // Index 1 is the selection a new model starts with, so it must still be selected after the
        // refused call.
        EXPECT_EQ(model->bands().selectedBand(), Band::at<1>());
        EXPECT_FALSE(model->bands().handle(bandIndex).visible);
        // -1 keeps a band that does not exist apart from item 0, which means an existing band that
        // is off.
        EXPECT_EQ(model->bands().bandTypeItem(bandIndex), -1);
        EXPECT_FALSE(model->record().canUndo());
    }
}

// Each entry point that takes a band number is tried on its own, with ordinary values for the
// other arguments, so that the band number is the reason for the refusal.
INSTANTIATE_TEST_SUITE_P(Entries, NoSuchBand,
    ::testing::Values(
        NoBandCase { "HandleMoved", [](EditingModel& m, unsigned b) { m.bands().moveHandle(b, 10, 10); } },
        NoBandCase { "BandSelected", [](EditingModel& m, unsigned b) { m.bands().selectBand(b); } },
        NoBandCase { "TypeChosen", [](EditingModel& m, unsigned b) { m.bands().chooseBandType(b, 1); } },
        NoBandCase { "WheelTurned", [](EditingModel& m, unsigned b) { m.bands().turnWheelOnHandle(b, 1, 1000); } },
        NoBandCase { "DoubleClicked", [](EditingModel& m, unsigned b) { m.bands().restoreBandDefaults(b); } },
        NoBandCase { "ValueLatched", [](EditingModel& m, unsigned b) { m.latch().latchValue(b, 1); } }),
    [](const ::testing::TestParamInfo<NoBandCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
