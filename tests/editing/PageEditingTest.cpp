/*
 * Drives one EditingModel through its page, knob and band calls and compares the record, curves
 * and shown controls with the expected result. A test starts from defaults or a loaded record,
 * picks an EQ mode, edits, then reads the model back. Order matters, because knobChanged() acts on
 * the page now showing, so one knob number writes a simple, vintage or parametric value depending
 * on the mode chosen before it. Unlinking must also come before choosing the right channel.
 */
#include "editing/EditingModel.h"
#include "eq/ToneStack.h"
#include "tests/support/EditorRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

using test::changedOffsets;
using test::recordWithStrayBytes;

// Designs the filter for these knob bytes outside the model and evaluates it on the default grid.
// Tests compare the result with a model curve by exact equality, so both must run the same steps.
Magnitudes modelResponse(unsigned model, unsigned bass, unsigned mid, unsigned treble)
{
    CoefficientList list;
    tonestack::design(model, tonestack::componentValues(model, bass, mid, treble), list);
    Magnitudes m {};
    defaultResponseGrid().evaluate(list, m);
    return m;
}

// GoogleTest builds a new fixture for each test and parameter value, so edits do not leak between
// them; loops inside one test share the model and reload the record.
struct PageEditing : ::testing::Test {
    std::unique_ptr<EditingModel> model = std::make_unique<EditingModel>();
    // Returns a reference, so a test that needs the state before an edit takes a copy first.
    const PresetRecord& record() const { return model->record().currentRecord(); }
    void load(const PresetRecord& r) { model->record().loadRecord(r); }
};

// ---------------------------------------------------------------- EQ modes

struct ModeCase {
    const char* name;
    // Passed to chooseEqMode() and also expected in bits 0 to 2 of the mode word.
    int item;
    EqKind page;
    bool combined;
    // Expected in otherText for a combined mode and in singleText for a single one.
    const char* keyword;
    bool vintageKnobs;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name on
// failure instead of raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModeChange : public PageEditing, public ::testing::WithParamInterface<ModeCase> { };

TEST_P(ModeChange, TouchesBits0To2OnlyAndShowsTheModesPage)
{
    const ModeCase& c = GetParam();
    for (bool linked : { true, false }) {
        PresetRecord start = recordWithStrayBytes();
        start.setChannelsLinked(linked);
        // The start mode must differ from the chosen one, or an ignored call would pass. Item 0
        // starts from 7, so three set bits have to be cleared.
        start.setEqMode(c.item == 0 ? 7 : 0);
        start.setPeqGain(Channel::right, Band::at<0>(), 3); // a right channel that a link copy would overwrite
        start.setVintageGain(Channel::right, VintageSection::high, 3);
        load(start);

        model->pages().chooseEqMode(c.item);

        // XOR leaves a 1 wherever a bit changed. Going from mode 0 to 3 gives 3, which the mask ~7
        // reduces to 0; a change in bit 3 or above would survive.
        const std::uint32_t changedBits = start.modeWord() ^ record().modeWord();
        EXPECT_EQ(changedBits & ~7u, 0u);
        EXPECT_EQ(record().eqMode(), static_cast<unsigned>(c.item));
        // Comparing whole records also covers the bytes outside the mode word, such as the stray
        // bytes and the right channel gains set above.
        PresetRecord expected = start;
        expected.setEqMode(static_cast<unsigned>(c.item));
        EXPECT_EQ(record(), expected);

        EXPECT_EQ(model->pages().eqModeItem(), c.item);
        EXPECT_EQ(model->pages().shownPage(), c.page);
        const auto buttons = model->pages().sectionButtons();
        EXPECT_EQ(buttons.combined, c.combined);
        EXPECT_STREQ(c.combined ? buttons.otherText : buttons.singleText, c.keyword);
        EXPECT_FALSE(buttons.parametricOn);
        // Knobs 3 to 5 hold the vintage gains, so other pages must hide them.
        for (unsigned k = 3; k < 6; ++k)
            EXPECT_EQ(model->knobs().knob(k).visible, c.vintageKnobs);
    }
}

// The case name becomes part of the test name, so it must be unique here and free of spaces. Items
// 3 and 4 open on the same page as 1 and 2.
INSTANTIATE_TEST_SUITE_P(Items, ModeChange,
    ::testing::Values(ModeCase { "Parametric", 0, EqKind::parametric, false, "PARAEQ", false },
        ModeCase { "Simple", 1, EqKind::simple, false, "SIMPLEQ", false },
        ModeCase { "Pultec", 2, EqKind::vintage, false, "PULTEQ", true },
        ModeCase { "SimplePlusParametric", 3, EqKind::simple, true, "SIMPLEQ", false },
        ModeCase { "PultecPlusParametric", 4, EqKind::vintage, true, "PULTEQ", true }),
    [](const ::testing::TestParamInfo<ModeCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PageEditing, SectionButtonsSwitchPagesInACombinedMode)
{
    model->pages().clickParametricSection(); // single mode: nothing to switch
    EXPECT_EQ(model->pages().shownPage(), EqKind::parametric);
    EXPECT_FALSE(model->pages().sectionButtons().combined);

    model->pages().chooseEqMode(3);
    model->pages().clickParametricSection();
    EXPECT_EQ(model->pages().shownPage(), EqKind::parametric);
    EXPECT_TRUE(model->pages().sectionButtons().parametricOn);
    // The labels show that the knobs were remapped along with the page.
    EXPECT_STREQ(model->knobs().knob(0).label, "Gain");
    EXPECT_STREQ(model->knobs().knob(1).label, "Q");
    EXPECT_STREQ(model->knobs().knob(2).label, "Frequency");

    model->pages().clickOtherSection();
    EXPECT_EQ(model->pages().shownPage(), EqKind::simple);
    EXPECT_FALSE(model->pages().sectionButtons().parametricOn);
    // Switching sections changes the view alone; the stored mode stays 3.
    EXPECT_EQ(record().eqMode(), 3u);
}

TEST_F(PageEditing, CombinedModesDrawTheProductOfBothResponses)
{
    struct Combined {
        int item;
        EqKind eq;
    };
    for (const Combined c : { Combined { 3, EqKind::simple }, Combined { 4, EqKind::vintage } }) {
        // Both passes use one model, so the defaults are reloaded to drop the first pass's edits.
        load(PresetRecord::withDefaults());
        model->pages().chooseEqMode(c.item);
        // Must come before the section switch. Knob 0 is the first simple knob in mode 3 but the
        // high section's frequency in mode 4.
        model->knobs().knobChanged(0, 90); // the second EQ's page
        model->pages().clickParametricSection();
        model->bands().setBandGain(20);
        model->pages().clickOtherSection();
        const Magnitudes& other = c.eq == EqKind::simple ? model->curves().simpleResponse(Channel::left)
                                                         : model->curves().vintageResponse(Channel::left);
        // Samples points 0, 37, 74 and so on. Both pages of a combined mode must draw the same
        // product, so each sample is checked for both.
        for (std::size_t j = 0; j < GRID_SIZE; j += 37) {
            EXPECT_DOUBLE_EQ(model->curves().displayMagnitudes(c.eq, Channel::left)[j],
                other[j] * model->curves().peqResponse(Channel::left)[j])
                << j;
            EXPECT_DOUBLE_EQ(model->curves().displayMagnitudes(EqKind::parametric, Channel::left)[j],
                other[j] * model->curves().peqResponse(Channel::left)[j])
                << j;
        }
    }
    // In a single mode the simple response is drawn alone, although the band gain of 20 is still
    // in the record.
    model->pages().chooseEqMode(1);
    EXPECT_EQ(model->curves().displayMagnitudes(EqKind::simple, Channel::left),
        model->curves().simpleResponse(Channel::left));
}

// ---------------------------------------------------------------- simple EQ

struct SimpleKnobCase {
    const char* name;
    Channel channel;
    unsigned knob;
    // Byte position in the record. Right channel bytes lie 19 after the left ones, so the first
    // knob is at 55 and 74.
    std::size_t offset;
};

void PrintTo(const SimpleKnobCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimpleKnob : public PageEditing, public ::testing::WithParamInterface<SimpleKnobCase> { };

TEST_P(SimpleKnob, UnderTiltStoresTheKnobByteAndRedrawsTheTilt)
{
    const SimpleKnobCase& c = GetParam();
    PresetRecord start = recordWithStrayBytes();
    // The right channel can be chosen only while unlinked, so right cases clear the link. Left
    // cases run linked, and their single expected offset shows that a simple knob edit is not
    // copied to the right.
    start.setChannelsLinked(c.channel == Channel::left);
    start.setEqMode(PresetRecord::simple);
    start.setSimpleType(PresetRecord::tilt);
    load(start);
    ASSERT_TRUE(model->channels().setEditChannel(c.channel.index()));

    model->knobs().knobChanged(c.knob, 80.0);

    EXPECT_EQ(changedOffsets(start, record()), std::vector<std::size_t> { c.offset });
    EXPECT_EQ(record().bytes()[c.offset], 80);
    // The two knobs not turned keep the bytes of the start record, so the expected curve uses all
    // three as read back.
    const unsigned knobs[3]
        = { record().simpleBass(c.channel), record().simpleMid(c.channel), record().simpleTreble(c.channel) };
    EXPECT_EQ(
        model->curves().simpleResponse(c.channel), modelResponse(PresetRecord::tilt, knobs[0], knobs[1], knobs[2]));
    EXPECT_EQ(model->knobs().knob(c.knob).value, 80);
}

INSTANTIATE_TEST_SUITE_P(Knobs, SimpleKnob,
    ::testing::Values(SimpleKnobCase { "Knob1Left", Channel::left, 0, 55 },
        SimpleKnobCase { "Knob3Left", Channel::left, 2, 57 }, SimpleKnobCase { "Knob1Right", Channel::right, 0, 74 },
        SimpleKnobCase { "Knob2Right", Channel::right, 1, 75 }),
    [](const ::testing::TestParamInfo<SimpleKnobCase>& caseInfo) { return std::string(caseInfo.param.name); });

// The choice is held outside the record: wah is reported as shown while the stored type, the curve
// and the undo state stay as they were.
TEST_F(PageEditing, WahIsShownChosenButChangesNothing)
{
    model->pages().chooseEqMode(1);
    const PresetRecord before = record();
    const Magnitudes curve = model->curves().simpleResponse(Channel::left);
    // Compared with its value after chooseEqMode(), since that call may already have added an undo
    // step.
    const bool couldUndo = model->record().canUndo();
    model->simpleEq().chooseSimpleModel(PresetRecord::wah);
    EXPECT_EQ(model->simpleEq().shownSimpleModel(), unsigned(PresetRecord::wah));
    EXPECT_EQ(record(), before);
    EXPECT_EQ(model->curves().simpleResponse(Channel::left), curve);
    EXPECT_EQ(model->record().canUndo(), couldUndo);
    model->simpleEq().chooseSimpleModel(7);
    EXPECT_EQ(record(), before);
}

TEST_F(PageEditing, AChosenModelIsDrawnFromTheKnobBytesTheRecordHoldsNow)
{
    model->pages().chooseEqMode(1);
    model->knobs().knobChanged(0, 90); // under "Tone F"
    model->knobs().knobChanged(2, 10);
    model->simpleEq().chooseSimpleModel(PresetRecord::toneM);
    EXPECT_EQ(record().simpleType(), unsigned(PresetRecord::toneM));
    EXPECT_EQ(model->simpleEq().shownSimpleModel(), unsigned(PresetRecord::toneM));
    // The left curve uses 90, 50 and 10: two edited bytes around the untouched middle one. The
    // right stays at 50 throughout although the default record is linked.
    EXPECT_EQ(model->curves().simpleResponse(Channel::left), modelResponse(PresetRecord::toneM, 90, 50, 10));
    EXPECT_EQ(model->curves().simpleResponse(Channel::right), modelResponse(PresetRecord::toneM, 50, 50, 50));
}

struct LabelCase {
    const char* name;
    unsigned model;
    const char* labels[3];
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimpleLabels : public PageEditing, public ::testing::WithParamInterface<LabelCase> { };

TEST_P(SimpleLabels, FollowTheModel)
{
    const LabelCase& c = GetParam();
    PresetRecord r = PresetRecord::withDefaults();
    r.setEqMode(PresetRecord::simple);
    // Set in the record and loaded, because chooseSimpleModel() does not store wah and so could
    // not set up that case.
    r.setSimpleType(c.model);
    load(r);
    for (unsigned k = 0; k < 3; ++k) {
        EXPECT_STREQ(model->knobs().knob(k).label, c.labels[k]) << k;
        EXPECT_EQ(model->knobs().knob(k).range, KnobRange::simpleRange());
    }
}

INSTANTIATE_TEST_SUITE_P(Models, SimpleLabels,
    ::testing::Values(LabelCase { "ToneF", 0, { "Low", "Mid", "High" } },
        LabelCase { "ToneV", 2, { "Low", "Mid", "High" } },
        LabelCase { "BassTreble", 3, { "Bass", "Frequency", "Treble" } }, LabelCase { "Wah", 4, { "", "", "" } },
        LabelCase { "Tilt", 5, { "Tilt", "", "Frequency" } },
        LabelCase { "ScoopedTilt", 6, { "Tilt", "Scoop", "Frequency" } }),
    [](const ::testing::TestParamInfo<LabelCase>& caseInfo) { return std::string(caseInfo.param.name); });

// ---------------------------------------------------------------- vintage EQ

TEST_F(PageEditing, VintageGainsAt75GiveAFlatCurveWhateverTheFrequenciesAndQ)
{
    model->pages().chooseEqMode(2);
    const double frequencies[3] = { 20, 3333, 20000 };
    for (unsigned k = 0; k < 3; ++k) {
        // Frequency knobs run high, mid, low and gain knobs low, mid, high, so 2 - k and 3 + k
        // belong to one section. For k = 0 these are knobs 2 and 3, the low section at 20 Hz.
        model->knobs().knobChanged(2 - k, frequencies[k]);
        model->knobs().knobChanged(3 + k, 75);
    }
    // The vintage curve takes up a new band Q when its page is shown again, hence the detour
    // through mode 0.
    model->pages().chooseEqMode(0);
    model->bands().setBandQ(0);
    model->pages().chooseEqMode(2);
    for (const Channel c : Channel::all())
        for (double m : model->curves().vintageResponse(c))
            ASSERT_NEAR(m, 1.0, 1e-6);
}

struct VintageKnobCase {
    const char* name;
    unsigned knob;
    double value;
    // Reads the edited value back as an int, so that frequencies and gains fit one table.
    std::function<int(const PresetRecord&, Channel channel)> field;
};

void PrintTo(const VintageKnobCase& c, std::ostream* os)
{
    *os << c.name;
}

class VintageKnob : public PageEditing, public ::testing::WithParamInterface<VintageKnobCase> { };

// No record is loaded and the default one is linked, so the edit must reach both channels.
TEST_P(VintageKnob, EditsItsSectionAndTheLinkedRightChannelFollows)
{
    const VintageKnobCase& c = GetParam();
    model->pages().chooseEqMode(2);
    model->knobs().knobChanged(c.knob, c.value);
    EXPECT_EQ(c.field(record(), Channel::left), static_cast<int>(c.value));
    EXPECT_EQ(c.field(record(), Channel::right), static_cast<int>(c.value));
    EXPECT_EQ(model->knobs().knob(c.knob).value, static_cast<int>(c.value));
}

INSTANTIATE_TEST_SUITE_P(Knobs, VintageKnob,
    ::testing::Values(
        VintageKnobCase { "Knob1HighFrequency", 0, 12000,
            [](const PresetRecord& r, Channel c) { return int(r.vintageFrequency(c, VintageSection::high)); } },
        VintageKnobCase { "Knob2MidFrequency", 1, 1500,
            [](const PresetRecord& r, Channel c) { return int(r.vintageFrequency(c, VintageSection::mid)); } },
        VintageKnobCase { "Knob3LowFrequency", 2, 60,
            [](const PresetRecord& r, Channel c) { return int(r.vintageFrequency(c, VintageSection::low)); } },
        VintageKnobCase { "Knob4LowPeak", 3, 150,
            [](const PresetRecord& r, Channel c) { return int(r.vintageGain(c, VintageSection::low)); } },
        VintageKnobCase { "Knob5MidDip", 4, 10,
            [](const PresetRecord& r, Channel c) { return int(r.vintageGain(c, VintageSection::mid)); } },
        VintageKnobCase { "Knob6HighPeak", 5, 120,
            [](const PresetRecord& r, Channel c) { return int(r.vintageGain(c, VintageSection::high)); } }),
    [](const ::testing::TestParamInfo<VintageKnobCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PageEditing, LowPeakAtFullGainGives15DbAtItsFrequency)
{
    model->pages().chooseEqMode(2);
    model->knobs().knobChanged(3, 150); // low peak at 100 Hz
    // 75 is the flat gain, so with the mid and high sections there the low peak is measured alone.
    model->knobs().knobChanged(4, 75);
    model->knobs().knobChanged(5, 75);
    const ResponseGrid& grid = defaultResponseGrid();
    // Finds the grid point closest to 100 Hz; on a tie the strict comparison keeps the earlier
    // one.
    std::size_t nearest = 0;
    for (std::size_t j = 0; j < GRID_SIZE; ++j)
        if (std::abs(grid.frequency(j) - 100.0) < std::abs(grid.frequency(nearest) - 100.0))
            nearest = j;
    // Magnitudes are linear, so they are converted first: 20 * log10(5.62) is about 15 dB. The
    // tolerance allows for a grid point slightly off 100 Hz.
    EXPECT_NEAR(20.0 * std::log10(model->curves().vintageResponse(Channel::left)[nearest]), 15.0, 0.1);
}

TEST_F(PageEditing, TheQOfBand1ShapesTheLowPeakWhenTheVintagePageIsShownAgain)
{
    model->pages().chooseEqMode(4);
    model->knobs().knobChanged(3, 150); // low peak +15 dB at 100 Hz
    const Magnitudes wide = model->curves().vintageResponse(Channel::left);
    model->pages().clickParametricSection();
    model->bands().selectBand(0);
    model->bands().setBandQ(81);
    // Setting the Q does not redraw the vintage curve at once; the change waits until the page is
    // shown again.
    EXPECT_EQ(model->curves().vintageResponse(Channel::left), wide);
    model->pages().clickOtherSection();
    const std::size_t octaveAbove = 60 * 2 + 50; // about 200 Hz
    // A higher Q narrows the peak, so the curve an octave away drops while the peak gain stays the
    // same.
    EXPECT_LT(model->curves().vintageResponse(Channel::left)[octaveAbove], wide[octaveAbove]);
}

// ---------------------------------------------------------------- the right channel

struct RightEditCase {
    const char* name;
    EqKind page;
    std::function<void(EditingModel&)> edit;
    // An upper bound, not an exact list: a frequency takes two bytes and an edit may leave one of
    // them as it was.
    std::vector<std::size_t> offsets; // the bytes the edit may change
};

void PrintTo(const RightEditCase& c, std::ostream* os)
{
    *os << c.name;
}

class RightChannelEdit : public PageEditing, public ::testing::WithParamInterface<RightEditCase> { };

TEST_P(RightChannelEdit, WhenIndependentChangesOnlyTheRightChannel)
{
    const RightEditCase& c = GetParam();
    PresetRecord start = recordWithStrayBytes();
    start.setChannelsLinked(false);
    start.setEqMode(c.page == EqKind::parametric ? 0 : c.page == EqKind::simple ? 1 : 2);
    load(start);
    ASSERT_TRUE(model->channels().setEditChannel(1));

    c.edit(*model);

    const auto changed = changedOffsets(start, record());
    // Without this check an edit that did nothing would pass the loop below.
    EXPECT_FALSE(changed.empty());
    for (std::size_t offset : changed)
        EXPECT_NE(std::find(c.offsets.begin(), c.offsets.end(), offset), c.offsets.end()) << offset;
    const EqKind eq = c.page;
    EXPECT_NE(
        model->curves().displayMagnitudes(eq, Channel::right), model->curves().displayMagnitudes(eq, Channel::left));
}

// Turns a left offset into the right one. The table uses a stride of 16 for vintage frequencies,
// 17 for their second byte, and 19 for gains.
constexpr std::size_t right(std::size_t leftOffset, std::size_t stride)
{
    return leftOffset + stride;
}

// Words are stored low byte first: the mode word starts at byte 0, so its bit 27 is in byte 3 (27
// / 8), and the type word starts at byte 4, so its bit 27 is in byte 7. QKnob selects no band and
// writes index 1, the initial selection. The ::calyra:: prefix is needed because the fixture
// SimpleKnob hides the other type of that name.
INSTANTIATE_TEST_SUITE_P(Edits, RightChannelEdit,
    ::testing::Values(
        RightEditCase { "HandleDrag", EqKind::parametric, [](EditingModel& m) { m.bands().moveHandle(1, 10, 10); },
            { PresetRecord::peqFrequencyAt(Channel::right, Band::at<1>()),
                PresetRecord::peqFrequencyAt(Channel::right, Band::at<1>()) + 1,
                PresetRecord::peqGainAt(Channel::right, Band::at<1>()) } },
        RightEditCase { "QKnob", EqKind::parametric, [](EditingModel& m) { m.knobs().knobChanged(1, 5); },
            { PresetRecord::peqQAt(Channel::right, Band::at<1>()) } },
        RightEditCase { "BandOff", EqKind::parametric, [](EditingModel& m) { m.bands().chooseBandType(0, 0); },
            { 3 } }, // bit 27 of modeWord
        RightEditCase { "BandType", EqKind::parametric, [](EditingModel& m) { m.bands().chooseBandType(4, 2); },
            { 7 } }, // bits 27-29 of bandTypeWord
        RightEditCase { "SimpleKnob", EqKind::simple, [](EditingModel& m) { m.knobs().knobChanged(2, 5); },
            { PresetRecord::simpleKnobAt(Channel::right, ::calyra::SimpleKnob::treble) } },
        RightEditCase { "VintageFrequency", EqKind::vintage, [](EditingModel& m) { m.knobs().knobChanged(1, 4000); },
            { right(PresetRecord::vintageFrequencyAt(Channel::left, VintageSection::mid), 16),
                right(PresetRecord::vintageFrequencyAt(Channel::left, VintageSection::mid), 17) } },
        RightEditCase { "VintageGain", EqKind::vintage, [](EditingModel& m) { m.knobs().knobChanged(5, 0); },
            { right(PresetRecord::vintageGainAt(Channel::left, VintageSection::high), 19) } }),
    [](const ::testing::TestParamInfo<RightEditCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
