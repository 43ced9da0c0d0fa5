/*
 * Checks the tone-stack filter design from knob settings to frequency response. Knobs from 0 to
 * 100 become component values in componentValues, design turns those into a coefficient list, and
 * magnitudeAt evaluates that list at one frequency. Some tests pin exact numbers at either stage,
 * while others sweep the knobs and look only at the response. The tests share no state, so each
 * can run alone.
 */
#include "eq/ToneStack.h"
#include "eq/Response.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calyra {
namespace {

using namespace tonestack;

// Only for models that hasModel accepts. A refused design is recorded as a failure but does not
// stop the test, and the list comes back as design left it.
CoefficientList designAt(unsigned model, unsigned b, unsigned m, unsigned t)
{
    CoefficientList list;
    EXPECT_TRUE(design(model, componentValues(model, b, m, t), list));
    return list;
}

// A magnitude of 10 gives 20 dB. A silent stack has magnitude 0 and gives minus infinity, which
// still compares correctly against a finite level.
double dbAt(const CoefficientList& list, double f)
{
    return 20.0 * std::log10(magnitudeAt(list, f));
}

TEST(ToneStack, ListSizesAndNoModelForWah)
{
    // Numerators come first, then the denominators without their leading one, which is divided
    // out: 7 entries are 4 + 3 and 9 are 5 + 4. The 0 for model 4 is a placeholder that is not
    // compared.
    const std::size_t sizes[7] = { 7, 7, 9, 5, 0, 5, 5 };
    for (unsigned m = 0; m < 7; ++m) {
        EXPECT_EQ(hasModel(m), m != 4) << m;
        if (hasModel(m)) {
            EXPECT_EQ(designAt(m, 50, 50, 50).size(), sizes[m]) << m;
        }
    }
    EXPECT_FALSE(hasModel(7));
    // Starts with known content so that a refused design that clears or overwrites the caller's
    // list is caught.
    CoefficientList list = { 1.0f, 2.0f };
    EXPECT_FALSE(design(4, componentValues(4, 50, 50, 50), list));
    EXPECT_FALSE(design(7, componentValues(7, 50, 50, 50), list));
    EXPECT_EQ(list, (CoefficientList { 1.0f, 2.0f }));
}

TEST(ToneStack, ComponentValueMappings)
{
    ComponentValues v = componentValues(0, 50, 50, 100); // "Tone F"
    EXPECT_FLOAT_EQ(v.p, 62500.0f);
    EXPECT_FLOAT_EQ(v.q, 5000.0f);
    EXPECT_FLOAT_EQ(v.s, 250000.0f);
    EXPECT_FLOAT_EQ(v.r, 0.0f);

    // Each pair splits one total: mid 40 gives r = 10000 and leaves q = 15000 of 25000, and treble
    // 10 gives t = 22000 and leaves s = 198000 of 220000.
    v = componentValues(1, 50, 40, 10); // "Tone M"
    EXPECT_FLOAT_EQ(v.p, 250000.0f);
    EXPECT_FLOAT_EQ(v.r, 10000.0f);
    EXPECT_FLOAT_EQ(v.q, 15000.0f);
    EXPECT_FLOAT_EQ(v.t, 22000.0f);
    EXPECT_FLOAT_EQ(v.s, 198000.0f);

    v = componentValues(2, 50, 100, 50); // "Tone V"
    EXPECT_FLOAT_EQ(v.p, 39000.0f);
    EXPECT_FLOAT_EQ(v.q, 250000.0f);
    EXPECT_FLOAT_EQ(v.r, 67500.0f);
    EXPECT_FLOAT_EQ(v.spare, 202500.0f);

    // The mid knob works in reverse here: at 0 it gives the larger t and u, at 100 the smaller.
    v = componentValues(3, 30, 0, 70); // "Bass Treble": G = 1
    EXPECT_FLOAT_EQ(v.q, 30000.0f);
    EXPECT_FLOAT_EQ(v.p, 70000.0f);
    EXPECT_FLOAT_EQ(v.s, 70000.0f);
    EXPECT_FLOAT_EQ(v.r, 30000.0f);
    EXPECT_FLOAT_EQ(v.t, 70.5f);
    EXPECT_FLOAT_EQ(v.u, 0.84f);
    v = componentValues(3, 30, 100, 70); // G = 0
    EXPECT_FLOAT_EQ(v.t, 15.6f);
    EXPECT_FLOAT_EQ(v.u, 0.187f);

    v = componentValues(6, 20, 50, 0); // "Scooped Tilt": L = 1
    EXPECT_FLOAT_EQ(v.p, 37000.0f);
    EXPECT_FLOAT_EQ(v.q, 15000.0f);
    EXPECT_FLOAT_EQ(v.r, 60000.0f);
    EXPECT_FLOAT_EQ(v.s, 12.0f);
    EXPECT_FLOAT_EQ(v.t, 30.0f);
}

TEST(ToneStack, TiltAtBass50Treble100)
{
    const ComponentValues v = componentValues(5, 50, 0, 100);
    // These comparisons are exact, so even a reordering of the float arithmetic that changes the
    // last bit fails.
    EXPECT_EQ(v.r, 1.86f);
    EXPECT_EQ(v.s, 1.86f);
    EXPECT_EQ(v.p, 50000.0f);
    EXPECT_EQ(v.q, 50000.0f);
    const CoefficientList list = designAt(5, 50, 0, 100);
    for (float c : list)
        EXPECT_TRUE(std::isfinite(c));
    // The mid knob plays no part in "Tilt".
    EXPECT_EQ(designAt(5, 50, 77, 100), list);
}

TEST(ToneStack, ToneVAtZeroKnobs)
{
    const CoefficientList list = designAt(2, 0, 0, 0);
    ASSERT_EQ(list.size(), 9u);
    // The gain 6.3 applies to the numerators, entries 0 to 4, and not to the denominators from
    // entry 5 on. The expected values multiply before they divide, because float rounding depends
    // on that order.
    EXPECT_EQ(list[0], 6.3f * -7.0161696e8f / 1.0278279e11f);
    EXPECT_EQ(list[8], -6.4636862e10f / 1.0278279e11f);
    EXPECT_EQ(list[4], 6.3f * -6.05304e8f / 1.0278279e11f);
    EXPECT_EQ(list[5], -1.6311214e11f / 1.0278279e11f);
}

TEST(ToneStack, BassTrebleAtFullBassAndTreble)
{
    // Both knobs at their end bring p and r down to 0, where a division by either would give an
    // infinite or undefined coefficient.
    const ComponentValues v = componentValues(3, 100, 50, 100);
    EXPECT_EQ(v.p, 0.0f);
    EXPECT_EQ(v.r, 0.0f);
    const CoefficientList list = designAt(3, 100, 50, 100);
    ASSERT_EQ(list.size(), 5u);
    for (float c : list)
        EXPECT_TRUE(std::isfinite(c));
    for (std::size_t j = 0; j < GRID_SIZE; ++j)
        EXPECT_TRUE(std::isfinite(magnitudeAt(list, defaultResponseGrid().frequency(j))));
    // N0 has only negative terms: an inverting stage.
    EXPECT_LT(list[0], 0.0f);
}

TEST(ToneStack, ScoopedTiltMidMapping)
{
    // The two ends of a falling range: mid 50 lands halfway, (64000 + 10000) / 2 = 37000, as the
    // mapping test expects.
    EXPECT_EQ(componentValues(6, 50, 100, 50).p, 10000.0f);
    EXPECT_EQ(componentValues(6, 50, 0, 50).p, 64000.0f);
}

TEST(ToneStack, NormalisationIsGainTimesNOverD)
{
    // With the polynomials evaluated separately, the list is g·N_i/D, M_i/D.
    const ComponentValues v = componentValues(1, 30, 60, 90);
    const ToneStackPolynomials x = toneMPolynomials(v);
    CoefficientList list;
    ASSERT_TRUE(design(1, v, list));
    // Denominators start at index 1 because dividing by D makes the leading one 1, so M1 to M3
    // land in entries 4 to 6.
    for (std::size_t i = 0; i <= 3; ++i)
        EXPECT_EQ(list[i], 2.2f * x.n[i] / x.d);
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(list[3 + i], x.m[i] / x.d);
}

// Every model at every corner and centre of its knobs is a stable filter
// with a finite response: a typing slip in a large term shows here.
TEST(ToneStack, StableAndFiniteAcrossTheKnobs)
{
    // Model 4 is left out because it has no design. Every third grid frequency keeps the 270 knob
    // settings quick to run, and the limit of 100 below corresponds to 40 dB.
    for (unsigned m : { 0u, 1u, 2u, 3u, 5u, 6u }) {
        for (unsigned b : { 0u, 25u, 50u, 75u, 100u }) {
            for (unsigned md : { 0u, 50u, 100u }) {
                for (unsigned t : { 0u, 50u, 100u }) {
                    const CoefficientList list = designAt(m, b, md, t);
                    for (std::size_t j = 0; j < GRID_SIZE; j += 3) {
                        const double mag = magnitudeAt(list, defaultResponseGrid().frequency(j));
                        ASSERT_TRUE(std::isfinite(mag)) << m << " " << b << " " << md << " " << t;
                        ASSERT_GE(mag, 0.0); // all knobs at 0 can silence a stack
                        ASSERT_LT(mag, 100.0) << m << " " << b << " " << md << " " << t << " j " << j;
                    }
                }
            }
        }
    }
}

// The bass and treble knobs of the classic tone stacks do what their names say.
TEST(ToneStack, BassAndTrebleKnobsActOnTheirBands)
{
    // The other two knobs stay at 50, so the difference comes from the knob under test. The margin
    // of 3 dB is a factor of about 1.4 in magnitude.
    for (unsigned m : { 0u, 1u, 2u, 3u }) {
        EXPECT_GT(dbAt(designAt(m, 100, 50, 50), 60.0), dbAt(designAt(m, 0, 50, 50), 60.0) + 3.0) << m;
        EXPECT_GT(dbAt(designAt(m, 50, 50, 100), 8000.0), dbAt(designAt(m, 50, 50, 0), 8000.0) + 3.0) << m;
    }
}

} // namespace
} // namespace calyra
