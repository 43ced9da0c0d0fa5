/*
 * Drives a whole editing model through preset reads, edits, undo and redo, and checks that the
 * record and every displayed control stay in step. A read replaces the record and starts an empty
 * history, while an edit adds a step that undo and redo walk over. One shared helper compares
 * bands, knobs, page and mode selector with a given record, and most tests call it after the
 * record has been replaced. The last test counts the notifications that listeners receive.
 */
#include "editing/EditingModel.h"
#include "tests/support/EditorRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace calyra {
namespace {

using test::recordWithStrayBytes;

struct RecordHistory : ::testing::Test {
    std::unique_ptr<EditingModel> model = std::make_unique<EditingModel>();
    // Asks the model afresh on each call; tests that need an earlier state copy the result into a
    // PresetRecord before the next edit.
    const PresetRecord& record() const { return model->record().currentRecord(); }
};

// What every control shows must be the record's own value.
void expectControlsShow(const EditingModel& model, const PresetRecord& r)
{
    const Channel c = model.channels().editChannel();
    for (const Band band : Band::all()) {
        const unsigned b = band.index();
        const bool on = r.bandEnabled(c, band) != 0;
        const unsigned type = r.bandType(c, band);
        // Item 0 stands for a band that is off, whatever type it stores. Types 0 to 4 become items
        // 1 to 5, and a higher type gives -1, no item: type 2 shows as 3, type 6 as -1.
        EXPECT_EQ(model.bands().bandTypeItem(b), !on ? 0 : type <= 4 ? int(type) + 1 : -1) << "band " << b;
        EXPECT_EQ(model.bands().handle(b).visible, on) << "band " << b;
        EXPECT_EQ(model.bands().handle(b).x, model.curves().plotMapping().handleX(r.peqFrequency(c, band)));
        EXPECT_EQ(model.bands().handle(b).y, model.curves().plotMapping().handleY(r.peqGain(c, band)));
    }
    // Modes from 5 upwards have no entry in the selector, so it shows -1 while the record keeps
    // the number it was read with.
    const int mode = r.eqMode() < 5 ? int(r.eqMode()) : -1;
    EXPECT_EQ(model.pages().eqModeItem(), mode);
    EXPECT_EQ(model.simpleEq().shownSimpleModel(), r.simpleType());
    // Knob numbers are shared between the pages, so only the knobs of the page on show can be
    // compared. Knob 0, for instance, is the band's gain on the parametric page and a simple knob
    // on the simple one.
    switch (model.pages().shownPage()) {
    case EqKind::parametric:
        EXPECT_EQ(model.knobs().knob(0).value, r.peqGain(c, model.bands().selectedBand()));
        EXPECT_EQ(model.knobs().knob(1).value, r.peqQ(c, model.bands().selectedBand()));
        EXPECT_EQ(model.knobs().knob(2).value, r.peqFrequency(c, model.bands().selectedBand()));
        break;
    case EqKind::simple:
        for (const SimpleKnob k : SimpleKnob::all())
            EXPECT_EQ(model.knobs().knob(k.index()).value, r.simpleKnob(c, k));
        break;
    case EqKind::vintage:
        for (const VintageSection k : VintageSection::all()) {
            // Frequency knobs count down from 2 and gain knobs up from 3: section 0 uses knobs 2
            // and 3, section 1 uses knobs 1 and 4.
            EXPECT_EQ(model.knobs().knob(2 - k.index()).value, r.vintageFrequency(c, k));
            EXPECT_EQ(model.knobs().knob(3 + k.index()).value, r.vintageGain(c, k));
        }
        break;
    }
}

// ---------------------------------------------------------------- a preset read

struct PresetCase {
    const char* name;
    // Serves both as the input of the read and as the expected content afterwards, so any write by
    // the model shows up as a difference.
    PresetRecord record;
    EqKind page;
};

void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.name;
}

PresetRecord preset(unsigned mode, bool linked, unsigned simpleModel)
{
    PresetRecord r = recordWithStrayBytes();
    r.setEqMode(mode);
    r.setChannelsLinked(linked);
    r.setSimpleType(simpleModel);
    // Bands as a pedal stores them: some off, every type, the right channel
    // different from the left even while linked.
    r.setBandEnabled(Channel::left, Band::at<1>(), 0);
    r.setBandEnabled(Channel::right, Band::at<3>(), 0);
    for (const Band band : Band::all()) {
        const unsigned b = band.index();
        r.setBandType(Channel::left, band, b);
        // Mirrors the left channel's types, so that showing the wrong channel is noticed: band 0
        // has type 0 on the left and 4 on the right. Only band 2 has the same type on both sides.
        r.setBandType(Channel::right, band, 4 - b);
        r.setPeqFrequency(Channel::right, band, static_cast<std::uint16_t>(40 + 700 * b));
        r.setPeqGain(Channel::right, band, static_cast<std::uint8_t>(10 * b));
        r.setPeqQ(Channel::right, band, 5);
    }
    r.setBandType(Channel::left, Band::at<4>(), 6); // a type without a design
    r.setVintageGain(Channel::right, VintageSection::low, 140);
    r.setSimpleKnob(Channel::left, SimpleKnob::bass, 12);
    return r;
}

class PresetRead : public RecordHistory, public ::testing::WithParamInterface<PresetCase> { };

TEST_P(PresetRead, ShowsThePresetWithoutWritingToIt)
{
    const PresetCase& c = GetParam();
    // Leaves mode 2 chosen and two edits in the history, so the checks below prove that the read
    // replaces the mode and clears undo.
    model->pages().chooseEqMode(2); // the user's last choice before the read
    model->bands().setBandGain(3);

    model->record().loadRecord(c.record);

    EXPECT_EQ(record(), c.record);
    EXPECT_EQ(model->pages().shownPage(), c.page);
    EXPECT_FALSE(model->record().canUndo());
    EXPECT_FALSE(model->record().canRedo());
    expectControlsShow(*model, c.record);
    // A linked preset refuses the right channel, so only an independent one gets a second pass,
    // this time against the right channel's values.
    if (!c.record.channelsLinked() && model->channels().setEditChannel(1))
        expectControlsShow(*model, c.record);
    // Compared again because switching channels and reading out the controls must not have altered
    // the record either.
    EXPECT_EQ(record(), c.record);
}

// Modes 1 and 3 open the simple page, 2 and 4 the vintage page, and 0 the parametric page. The
// undefined mode 7 also falls back to the parametric page.
INSTANTIATE_TEST_SUITE_P(Presets, PresetRead,
    ::testing::Values(PresetCase { "ParametricLinked", preset(0, true, 0), EqKind::parametric },
        PresetCase { "SimpleIndependent", preset(1, false, 5), EqKind::simple },
        PresetCase { "PultecLinked", preset(2, true, 1), EqKind::vintage },
        PresetCase { "SimplePlusParametric", preset(3, true, 6), EqKind::simple },
        PresetCase { "PultecPlusParametricIndependent", preset(4, false, 3), EqKind::vintage },
        PresetCase { "UndefinedModeAndWah", preset(7, true, 4), EqKind::parametric }),
    [](const ::testing::TestParamInfo<PresetCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(RecordHistory, StartsShowingTheDefaultRecordWithEveryBandOn)
{
    EXPECT_EQ(record(), PresetRecord::withDefaults());
    // The latch starts from a value-initialised record, not from the defaults that the edited
    // record starts with.
    EXPECT_EQ(model->latch().latchRecord(), PresetRecord());
    EXPECT_EQ(model->channels().editChannel().index(), 0u);
    EXPECT_EQ(model->bands().selectedBand().index(), 1u);
    EXPECT_FALSE(model->latch().compareFlag());
    for (unsigned b = 0; b < 5; ++b) {
        EXPECT_EQ(model->bands().bandTypeItem(b), 3) << b; // peak
        // A band index is already current at the start, namely 1, yet no handle is drawn as
        // selected.
        EXPECT_FALSE(model->bands().handle(b).selected);
    }
    expectControlsShow(*model, record());
}

TEST_F(RecordHistory, TheModeSelectorFollowsEveryRead)
{
    model->record().loadRecord(preset(3, true, 0));
    EXPECT_EQ(model->pages().eqModeItem(), 3);
    EXPECT_TRUE(model->pages().sectionButtons().combined);
    // Moves the selector away from 3, so the next read has to replace a choice made by hand as
    // well as an earlier read.
    model->pages().chooseEqMode(0);
    model->record().loadRecord(preset(2, true, 0));
    EXPECT_EQ(model->pages().eqModeItem(), 2);
    EXPECT_EQ(model->pages().shownPage(), EqKind::vintage);
    EXPECT_STREQ(model->pages().sectionButtons().singleText, "PULTEQ");
    EXPECT_EQ(record().eqMode(), 2u);
}

TEST_F(RecordHistory, ALinkedReadReturnsToTheLeftChannel)
{
    model->record().loadRecord(preset(0, false, 0));
    ASSERT_TRUE(model->channels().setEditChannel(1));
    model->record().loadRecord(preset(0, true, 0));
    EXPECT_EQ(model->channels().editChannel().index(), 0u);
}

// ---------------------------------------------------------------- undo and redo

TEST_F(RecordHistory, ADragIsOneStep)
{
    const PresetRecord before = record();
    // All twenty moves up to endGesture merge into one history step, which is why a single undo
    // restores the state before the drag and leaves nothing more to undo.
    model->record().beginGesture();
    for (int x = 10; x <= 200; x += 10)
        model->bands().moveHandle(3, x, x / 2);
    model->record().endGesture();
    const PresetRecord after = record();
    ASSERT_NE(after, before);

    EXPECT_TRUE(model->record().undo());
    EXPECT_EQ(record(), before);
    expectControlsShow(*model, before);
    EXPECT_FALSE(model->record().canUndo());
    EXPECT_TRUE(model->record().redo());
    EXPECT_EQ(record(), after);
    EXPECT_FALSE(model->record().canRedo());
}

TEST_F(RecordHistory, EveryKindOfEditIsUndone)
{
    // Holds the record after each step, starting with the untouched one: eight edits give nine
    // states, and undoing from state i must land on state i - 1.
    std::vector<PresetRecord> states { record() };
    const auto step = [&](auto edit) {
        edit();
        // Each edit has to change the record, or the list of states and the undo steps would no
        // longer line up. A failure here leaves only the lambda, not the whole test.
        ASSERT_NE(record(), states.back());
        states.push_back(record());
    };
    step([&] { model->bands().setBandGain(10); });
    step([&] { model->bands().chooseBandType(4, 0); });
    // The mode must change before the knob edits that follow, because a knob number acts on the
    // page shown: knob 0 below is a simple knob, and knob 4 a vintage gain.
    step([&] { model->pages().chooseEqMode(1); });
    step([&] { model->simpleEq().chooseSimpleModel(PresetRecord::tilt); });
    step([&] { model->knobs().knobChanged(0, 3); });
    step([&] { model->pages().chooseEqMode(2); });
    step([&] { model->knobs().knobChanged(4, 149); });
    step([&] { model->channels().setChannelsLinked(false); });

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(model->record().undo());
        EXPECT_EQ(record(), states[i - 1]) << i;
        expectControlsShow(*model, record());
    }
    EXPECT_FALSE(model->record().undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(model->record().redo());
        EXPECT_EQ(record(), states[i]) << i;
    }
}

TEST_F(RecordHistory, UndoKeepsTheSectionShownWhileTheModeStays)
{
    model->pages().chooseEqMode(3);
    // Changes only the section on show, not the record, so it adds no step: the first undo below
    // takes back the gain and the second the mode.
    model->pages().clickParametricSection();
    model->bands().setBandGain(12);
    model->record().undo();
    EXPECT_EQ(model->pages().shownPage(), EqKind::parametric);
    model->record().undo(); // the mode change
    EXPECT_EQ(model->pages().shownPage(), EqKind::parametric);
    EXPECT_EQ(model->pages().eqModeItem(), 0);
    model->record().redo();
    // Redoing the mode change opens the page that mode 3 starts on, not the section clicked
    // earlier.
    EXPECT_EQ(model->pages().shownPage(), EqKind::simple);
}

TEST_F(RecordHistory, ANewEditDropsRedoAndAReadStartsANewHistory)
{
    model->bands().setBandGain(10);
    model->bands().setBandGain(20);
    model->record().undo();
    model->bands().setBandQ(1);
    // The undone gain of 20 is gone for good, while the first gain edit and the new Q edit can
    // still be undone.
    EXPECT_FALSE(model->record().canRedo());
    EXPECT_TRUE(model->record().canUndo());
    model->record().loadRecord(PresetRecord::withDefaults());
    EXPECT_FALSE(model->record().canUndo());
    EXPECT_FALSE(model->record().undo());
}

TEST_F(RecordHistory, UndoOfUnlinkingReturnsToTheLeftChannel)
{
    model->channels().setChannelsLinked(false);
    ASSERT_TRUE(model->channels().setEditChannel(1));
    model->record().undo();
    EXPECT_TRUE(model->channels().channelsLinked());
    // Linked channels can only be edited through the left one, so undo has to move the edit
    // channel along with the record.
    EXPECT_EQ(model->channels().editChannel().index(), 0u);
}

// ---------------------------------------------------------------- listeners

TEST_F(RecordHistory, ListenersHearEachChangeOnce)
{
    std::vector<EditChanges::Changes> heard;
    const auto id = model->changes().addListener([&](EditChanges::Changes c) { heard.push_back(c); });
    model->bands().setBandGain(10);
    // Stops the test if nothing was heard, since the next lines index the first entry. Each entry
    // is a set of flags, as one edit can report several changes at once.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0] & EditChanges::recordChanged);
    EXPECT_TRUE(heard[0] & EditChanges::curvesChanged);
    EXPECT_TRUE(heard[0] & EditChanges::historyChanged);

    model->channels().setEditChannel(1); // refused while linked: nothing to hear
    EXPECT_EQ(heard.size(), 1u);
    model->pages().chooseEqMode(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[1] & EditChanges::pageChanged);

    // The listener writes to a local vector that is destroyed before the fixture's model, so it
    // should not stay registered past the test body.
    model->changes().removeListener(id);
    model->record().undo();
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace
} // namespace calyra
