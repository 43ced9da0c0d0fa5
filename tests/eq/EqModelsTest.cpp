/*
 * Tests the three equaliser models on one preset record: the design of their coefficient lists,
 * the curve for each channel and the response they publish. A model writes its own response to the
 * shared PublishedResponses and, in a combined mode, multiplies its display by what its partner
 * has published there. The partner's computeCurves therefore has to run first if its current curve
 * is to count. The parametric and vintage models also write to the record, copying left over right
 * while the channels are linked.
 */
#include "eq/ParametricEq.h"
#include "eq/SimpleEq.h"
#include "eq/VintageEq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace calyra {
namespace {

double db(double m)
{
    return 20.0 * std::log10(m);
}

struct Fixture : ::testing::Test {
    PresetRecord record = PresetRecord::withDefaults();
    // Starts at 1.0 throughout, so a response that no model has published yet changes nothing when
    // multiplied in.
    std::unique_ptr<PublishedResponses> shared = std::make_unique<PublishedResponses>();
    std::unique_ptr<ParametricEq> parametric = std::make_unique<ParametricEq>();
    std::unique_ptr<SimpleEq> simple = std::make_unique<SimpleEq>();
    std::unique_ptr<VintageEq> vintage = std::make_unique<VintageEq>();

    // Designs from the default record, before a test edits it. A test that needs its own values in
    // the lists has to call initialDesign, computeCurves or knobChanged again.
    void SetUp() override
    {
        parametric->initialDesign(record);
        simple->initialDesign(record);
        vintage->initialDesign(record);
    }
};

using ParametricEqTest = Fixture;
using SimpleEqTest = Fixture;
using VintageEqTest = Fixture;

TEST_F(ParametricEqTest, NoBandEnabledIsFlat)
{
    // Clears bits 22 to 31 of the mode word, where the band enables are. A product without factors
    // is exactly 1.0, hence the strict comparison.
    record.setModeWord(record.modeWord() & 0x003FFFFFu);
    parametric->computeCurves(record, *shared);
    for (const Channel c : Channel::all())
        for (double v : parametric->display(c))
            EXPECT_EQ(v, 1.0);
}

TEST_F(ParametricEqTest, DisplayIsTheProductOfTheEnabledBands)
{
    // Band 2 is switched off, so it is missing from the product below. The two type changes make
    // the factors differ in shape, not just in frequency.
    record.setBandEnabled(Channel::left, Band::at<2>(), 0);
    record.setBandType(Channel::left, Band::at<0>(), 0);
    record.setBandType(Channel::left, Band::at<4>(), 3);
    parametric->computeCurves(record, *shared);
    const ResponseGrid& grid = parametric->grid();
    for (std::size_t j = 0; j < GRID_SIZE; j += 17) {
        double product = 1.0;
        for (const Band b : { Band::at<0>(), Band::at<1>(), Band::at<3>(), Band::at<4>() })
            product *= magnitudeAt(parametric->list(Channel::left, b), grid.frequency(j));
        // The tolerance scales with the product, since the factors may be multiplied in another
        // order and round differently.
        EXPECT_NEAR(parametric->display(Channel::left)[j], product, 1e-12 * product);
        EXPECT_EQ(shared->peq[0][j], parametric->display(Channel::left)[j]);
    }
}

TEST_F(ParametricEqTest, InitialDesignIsPeaksWhateverTheType)
{
    // Works on a copy and a fresh model, because the fixture's model was already designed from the
    // default types.
    PresetRecord r = record;
    r.setBandType(Channel::left, Band::at<1>(), 0);
    r.setBandType(Channel::left, Band::at<2>(), 6);
    ParametricEq eq;
    eq.initialDesign(r);
    CoefficientList peak;
    designBand(PresetRecord::peak, r, Channel::left, Band::at<1>(), peak);
    EXPECT_EQ(eq.list(Channel::left, Band::at<1>()), peak);

    // Type 6 keeps the start-up peak; type 0 becomes a high-pass.
    eq.computeCurves(r, *shared);
    designBand(PresetRecord::peak, r, Channel::left, Band::at<2>(), peak);
    EXPECT_EQ(eq.list(Channel::left, Band::at<2>()), peak);
    CoefficientList hp;
    designBand(PresetRecord::highPass, r, Channel::left, Band::at<1>(), hp);
    EXPECT_EQ(eq.list(Channel::left, Band::at<1>()), hp);

    // A later edit to a type-6 band does not change its list.
    r.setPeqGain(Channel::left, Band::at<2>(), 0);
    // The expected peak was designed before the gain changed, so equality means that the list was
    // left alone, not designed again.
    eq.computeCurves(r, *shared);
    EXPECT_EQ(eq.list(Channel::left, Band::at<2>()), peak);
}

TEST_F(ParametricEqTest, LinkedRecordCopiesLeftOverRight)
{
    record.setPeqFrequency(Channel::left, Band::at<3>(), 1234);
    record.setPeqGain(Channel::left, Band::at<3>(), 10);
    record.setPeqQ(Channel::left, Band::at<3>(), 33);
    // This value must be lost: the default record has its channels linked, so computeCurves
    // overwrites the right channel in the record itself.
    record.setPeqFrequency(Channel::right, Band::at<0>(), 9999);
    parametric->computeCurves(record, *shared);
    for (const Band b : Band::all()) {
        EXPECT_EQ(record.peqFrequency(Channel::right, b), record.peqFrequency(Channel::left, b));
        EXPECT_EQ(record.peqGain(Channel::right, b), record.peqGain(Channel::left, b));
        EXPECT_EQ(record.peqQ(Channel::right, b), record.peqQ(Channel::left, b));
    }
    EXPECT_EQ(parametric->display(Channel::left), parametric->display(Channel::right));

    // Once unlinked, the right channel's gain survives and the two curves part.
    record.setChannelsLinked(false);
    record.setPeqGain(Channel::right, Band::at<0>(), 150);
    parametric->computeCurves(record, *shared);
    EXPECT_EQ(record.peqGain(Channel::right, Band::at<0>()), 150);
    EXPECT_NE(parametric->display(Channel::left), parametric->display(Channel::right));
}

TEST_F(ParametricEqTest, CombinedModesMultiplyByTheOtherPublishedResponse)
{
    // Filled in by hand, without running the other models. The factors 2.0 and 0.5 differ, so the
    // result tells which response was picked.
    for (std::size_t j = 0; j < GRID_SIZE; ++j) {
        shared->simple[0][j] = 2.0;
        shared->vintage[0][j] = 0.5;
    }
    record.setEqMode(3);
    parametric->computeCurves(record, *shared);
    // The published response leaves out the partner's factor, so this copy serves as the plain
    // parametric curve in all three modes.
    const Magnitudes alone = shared->peq[0];
    for (std::size_t j = 0; j < GRID_SIZE; j += 7)
        EXPECT_DOUBLE_EQ(parametric->display(Channel::left)[j], 2.0 * alone[j]);
    record.setEqMode(4);
    parametric->computeCurves(record, *shared);
    for (std::size_t j = 0; j < GRID_SIZE; j += 7)
        EXPECT_DOUBLE_EQ(parametric->display(Channel::left)[j], 0.5 * alone[j]);
    // The 2.0 and 0.5 are still in the shared responses, yet mode 0 must ignore them.
    record.setEqMode(0);
    parametric->computeCurves(record, *shared);
    EXPECT_EQ(parametric->display(Channel::left), alone);
}

// The simple EQ holds one list per model and channel. After the initial design, knobChanged
// redesigns only the chosen model's list for the channel it is given, while computeCurves just
// evaluates the list it finds. A model chosen after the knobs were turned therefore shows its
// older design until the next knob change.
TEST_F(SimpleEqTest, ModelChangeWithoutKnobKeepsTheEarlierList)
{
    const CoefficientList toneMAtStart = simple->list(1, Channel::left);
    // Knobs turned under "Tone F": only "Tone F" of the left channel changes.
    record.setSimpleKnob(Channel::left, SimpleKnob::bass, 90);
    simple->knobChanged(record, Channel::left);
    // Designs the expected list on the spot from the knob values 90, 50, 50; only the bass has
    // moved from its default of 50.
    EXPECT_EQ(simple->list(0, Channel::left), [&] {
        CoefficientList l;
        tonestack::design(0, tonestack::componentValues(0, 90, 50, 50), l);
        return l;
    }());
    EXPECT_EQ(simple->list(0, Channel::right), [&] {
        CoefficientList l;
        tonestack::design(0, tonestack::componentValues(0, 50, 50, 50), l);
        return l;
    }());
    // Choosing "Tone M" recomputes nothing.
    record.setSimpleType(1);
    simple->computeCurves(record, *shared);
    EXPECT_EQ(simple->list(1, Channel::left), toneMAtStart);
    Magnitudes expected;
    simple->grid().evaluate(toneMAtStart, expected);
    EXPECT_EQ(simple->display(Channel::left), expected);
    // The next knob change updates "Tone M".
    simple->knobChanged(record, Channel::left);
    EXPECT_NE(simple->list(1, Channel::left), toneMAtStart);
}

TEST_F(SimpleEqTest, WahAndCode7DoNothing)
{
    // With type 4 chosen, knobChanged must not fall back to redesigning list 0, and the display is
    // exactly flat.
    record.setSimpleType(4);
    const CoefficientList before = simple->list(0, Channel::left);
    record.setSimpleKnob(Channel::left, SimpleKnob::bass, 0);
    simple->knobChanged(record, Channel::left);
    simple->computeCurves(record, *shared);
    for (double v : simple->display(Channel::left))
        EXPECT_EQ(v, 1.0);
    // The record's bass is 0 by now, but choosing type 0 again designs nothing, so list 0 is still
    // the one from before.
    record.setSimpleType(0);
    EXPECT_EQ(simple->list(0, Channel::left), before);
}

TEST_F(SimpleEqTest, Mode3MultipliesByThePublishedParametricResponse)
{
    record.setEqMode(3);
    // Runs first, because the simple model multiplies by whatever shared->peq holds at that
    // moment.
    parametric->computeCurves(record, *shared);
    simple->computeCurves(record, *shared);
    Magnitudes alone;
    simple->grid().evaluate(simple->list(0, Channel::left), alone);
    // The published curve must stay free of the parametric factor. If the product were published,
    // the parametric model would multiply its own response in a second time.
    EXPECT_EQ(shared->simple[0], alone);
    for (std::size_t j = 0; j < GRID_SIZE; j += 7)
        EXPECT_DOUBLE_EQ(simple->display(Channel::left)[j], alone[j] * shared->peq[0][j]);
    record.setEqMode(1);
    simple->computeCurves(record, *shared);
    EXPECT_EQ(simple->display(Channel::left), alone);
}

TEST_F(SimpleEqTest, RightChannelKeepsItsOwnKnobs)
{
    // The default record is linked, yet the simple EQ does not copy left over right: the treble of
    // 100 stays on the right, and the left keeps its 50.
    record.setSimpleKnob(Channel::right, SimpleKnob::treble, 100);
    simple->initialDesign(record);
    simple->computeCurves(record, *shared);
    EXPECT_NE(simple->display(Channel::left), simple->display(Channel::right));
    EXPECT_EQ(record.simpleTreble(Channel::left), 50);
}

TEST_F(VintageEqTest, ZeroDecibelSectionsAreFlat)
{
    for (const VintageSection k : VintageSection::all()) {
        // A gain of 75 means 0 dB, and 150 means +15 dB, as the next test shows. Only the left
        // channel is set; the link carries the values to the right.
        record.setVintageGain(Channel::left, k, 75);
        record.setVintageFrequency(Channel::left, k, static_cast<std::uint16_t>(37 + 3000 * k.index()));
    }
    // The low section takes its Q from parametric band 0, so unusual Q values are set here to show
    // that they cannot bend a section without gain.
    record.setPeqQ(Channel::left, Band::at<0>(), 0);
    record.setPeqQ(Channel::left, Band::at<2>(), 81);
    vintage->computeCurves(record, *shared);
    for (const Channel c : Channel::all())
        for (double v : vintage->display(c))
            EXPECT_NEAR(v, 1.0, 1e-6);
}

TEST_F(VintageEqTest, LowPeakAtFullGain)
{
    // Only the low section is raised; the other two are set to 0 dB.
    record.setVintageGain(Channel::left, VintageSection::low, 150);
    record.setVintageGain(Channel::left, VintageSection::mid, 75);
    record.setVintageGain(Channel::left, VintageSection::high, 75);
    vintage->computeCurves(record, *shared);
    // Within the rounding of the coefficients to single precision (narrow Q at 100 Hz).
    EXPECT_NEAR(db(magnitudeAt(vintage->list(Channel::left, VintageSection::low), 100.0)), 15.0, 1e-3);
    EXPECT_EQ(record.vintageGain(Channel::right, VintageSection::low), 150); // linked: copied
    EXPECT_EQ(vintage->display(Channel::left), vintage->display(Channel::right));
}

TEST_F(VintageEqTest, BandOneQWidensTheLowPeak)
{
    // Computing once before the edit makes sure that the Q is the only difference between the two
    // lists.
    vintage->computeCurves(record, *shared);
    const CoefficientList before = vintage->list(Channel::left, VintageSection::low);
    record.setPeqQ(Channel::left, Band::at<0>(), 5);
    vintage->computeCurves(record, *shared);
    EXPECT_NE(vintage->list(Channel::left, VintageSection::low), before);
    EXPECT_EQ(vintage->list(Channel::left, VintageSection::mid).size(), 5u);
}

TEST_F(VintageEqTest, Mode4MultipliesByThePublishedParametricResponse)
{
    record.setEqMode(4);
    parametric->computeCurves(record, *shared);
    vintage->computeCurves(record, *shared);
    // Index 1 of the published arrays is the right channel, as index 0 is the left.
    for (std::size_t j = 0; j < GRID_SIZE; j += 7)
        EXPECT_DOUBLE_EQ(vintage->display(Channel::right)[j], shared->vintage[1][j] * shared->peq[1][j]);
}

TEST_F(VintageEqTest, IndependentChannelsAreNotCopied)
{
    record.setChannelsLinked(false);
    record.setVintageGain(Channel::right, VintageSection::high, 0);
    vintage->computeCurves(record, *shared);
    EXPECT_EQ(record.vintageGain(Channel::right, VintageSection::high), 0);
    // The left keeps its default of 80, which a linked record would have copied over the right
    // channel's 0.
    EXPECT_EQ(record.vintageGain(Channel::left, VintageSection::high), 80);
}

TEST(PublishedResponses, StartFlat)
{
    auto shared = std::make_unique<PublishedResponses>();
    for (unsigned c = 0; c < 2; ++c) {
        // Samples one point of each response, at a different place in each.
        EXPECT_EQ(shared->peq[c][0], 1.0);
        EXPECT_EQ(shared->simple[c][599], 1.0);
        EXPECT_EQ(shared->vintage[c][300], 1.0);
    }
}

} // namespace
} // namespace calyra
