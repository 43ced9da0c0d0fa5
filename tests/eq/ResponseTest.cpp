/*
 * Verifies the frequency-response evaluation, at single frequencies and over the 600-point grid,
 * against a slower long double calculation. A shared set of coefficient lists, from designed
 * filters, tone stacks and random values, feeds the comparisons. Other cases fix the grid spacing,
 * the split of a list into numerator and denominator, the product of several sections, a second
 * sample rate and the decibel conversion.
 */
#include "eq/Response.h"
#include "eq/FilterDesign.h"
#include "eq/ToneStack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

namespace calyra {
namespace {

// A separate direct computation of |H(e^jω)|: every power e^(−jkω) from its
// own cosine and sine (no repeated multiplication), long double sums. The
// library's double sums lose some digits to cancellation near z = 1 (a1 ≈ −2,
// a2 ≈ 1 at low frequencies), hence the relative tolerance of 1e-9.
double directMagnitude(const CoefficientList& list, double f, double fs = 48000.0)
{
    const std::size_t n = list.size();
    // The first half, rounded up, is the numerator and the rest the denominator after an implied
    // leading 1: five values split into 3 and 2, and a single value leaves the denominator at 1.
    const std::size_t m = (n + 1) / 2;
    const long double w = 2.0L * 3.14159265358979323846264338327950288L * f / fs;
    std::complex<long double> num = 0.0L;
    for (std::size_t k = 0; k < m; ++k)
        num += static_cast<long double>(list[k]) * std::complex<long double>(std::cos(k * w), -std::sin(k * w));
    std::complex<long double> den = 1.0L;
    for (std::size_t k = 1; k <= n - m; ++k)
        den += static_cast<long double>(list[m + k - 1]) * std::complex<long double>(std::cos(k * w), -std::sin(k * w));
    return static_cast<double>(std::abs(num) / std::abs(den));
}

// The first five entries must remain the single filter sections, because
// MultiplyByTakesTheProductOfTheSections multiplies exactly those.
std::vector<CoefficientList> sampleLists()
{
    std::vector<CoefficientList> lists;
    CoefficientList l;
    designPeak(1000, 15.0f, 2.0f, l);
    lists.push_back(l);
    designLowShelf(80, -9.0f, 0.7f, l);
    lists.push_back(l);
    designHighShelf(6000, 12.0f, 1.0f, l);
    lists.push_back(l);
    designHighPass(40, 0.707f, l);
    lists.push_back(l);
    designLowPass(15000, 3.0f, l);
    lists.push_back(l);
    for (unsigned m : { 0u, 1u, 2u, 3u, 5u, 6u }) {
        tonestack::design(m, tonestack::componentValues(m, 30, 70, 55), l);
        lists.push_back(l);
    }
    // The fixed seed repeats the same lists on each run. Adding 1 to the first coefficient keeps
    // it between 0.6 and 1.4, so the numerator never starts near zero.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(-0.4f, 0.4f);
    for (std::size_t n : { 1u, 2u, 3u, 4u, 6u, 8u, 9u }) {
        CoefficientList r(n);
        for (std::size_t i = 0; i < n; ++i)
            r[i] = value(random) + (i == 0 ? 1.0f : 0.0f);
        lists.push_back(r);
    }
    return lists;
}

TEST(Response, GridFrequencies)
{
    const ResponseGrid& grid = defaultResponseGrid();
    EXPECT_EQ(grid.size(), 600u);
    EXPECT_EQ(grid.sampleRate(), 48000.0);
    EXPECT_EQ(grid.frequency(0), 20.0);
    // Sixty points make one octave, so point 60 is 40 Hz and point 300 is 20·2⁵ = 640 Hz.
    EXPECT_DOUBLE_EQ(grid.frequency(60), 40.0);
    EXPECT_DOUBLE_EQ(grid.frequency(300), 640.0);
    // 20·2^(599/60) ≈ 20244.8 Hz (not "about 20175 Hz": the grid formula and
    // the last point's x of 0.99833·PW agree on 20244.8).
    EXPECT_NEAR(grid.frequency(599), 20244.767, 1e-3);
    for (std::size_t j = 0; j < 600; ++j)
        EXPECT_EQ(grid.frequency(j), 20.0 * std::pow(2.0, static_cast<double>(j) / (600 * 0.1)));
    EXPECT_FLOAT_EQ(grid.octave(0), 0.0f);
    EXPECT_NEAR(grid.octave(599), 599.0f / 60.0f, 1e-5);
}

TEST(Response, MagnitudeAtMatchesTheDirectComputation)
{
    // The small absolute term in the tolerance is needed where the response is zero, as for the
    // high-pass at 0 Hz, since a purely relative bound would shrink to nothing there.
    for (const CoefficientList& list : sampleLists())
        for (double f : { 0.0, 20.0, 100.5, 1000.0, 4321.0, 19999.0, 24000.0 })
            EXPECT_NEAR(magnitudeAt(list, f), directMagnitude(list, f), 1e-9 * directMagnitude(list, f) + 1e-15)
                << list.size() << " " << f;
}

TEST(Response, GridEvaluationMatchesTheDirectComputation)
{
    const ResponseGrid& grid = defaultResponseGrid();
    for (const CoefficientList& list : sampleLists()) {
        Magnitudes m;
        grid.evaluate(list, m);
        for (std::size_t j = 0; j < GRID_SIZE; ++j) {
            const double direct = directMagnitude(list, grid.frequency(j));
            ASSERT_NEAR(m[j], direct, 1e-9 * direct + 1e-15) << list.size() << " " << j;
            // Grid and single-point evaluation must agree far more closely with each other than
            // with the long double reference, so both can be used interchangeably.
            ASSERT_NEAR(m[j], magnitudeAt(list, grid.frequency(j)), 1e-14 * direct + 1e-16);
        }
    }
}

TEST(Response, MultiplyByTakesTheProductOfTheSections)
{
    const ResponseGrid& grid = defaultResponseGrid();
    const auto lists = sampleLists();
    Magnitudes running;
    // multiplyBy works in place on what the array already holds, so it has to start at 1, the
    // neutral factor.
    fillMagnitudes(running, 1.0);
    for (std::size_t i = 0; i < 5; ++i)
        grid.multiplyBy(lists[i], running);
    for (std::size_t j = 0; j < GRID_SIZE; j += 11) {
        double product = 1.0;
        for (std::size_t i = 0; i < 5; ++i)
            product *= directMagnitude(lists[i], grid.frequency(j));
        EXPECT_NEAR(running[j], product, 1e-9 * product);
    }
}

TEST(Response, FlatAndZeroLists)
{
    const ResponseGrid& grid = defaultResponseGrid();
    Magnitudes m;
    grid.evaluate(CoefficientList { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f }, m);
    for (double v : m)
        EXPECT_EQ(v, 1.0);
    // With all coefficients zero the implied leading 1 still keeps the denominator from vanishing,
    // so the result is 0 and not NaN.
    grid.evaluate(CoefficientList(5), m);
    for (double v : m)
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(magnitudeAt(CoefficientList(9), 1000.0), 0.0);
    EXPECT_EQ(magnitudeAt(CoefficientList { 2.0f }, 1000.0), 2.0);
}

// Rounding the split down instead would read this list as b0, a1, a2 and give 1/(1 + 0.5 − 0.5) =
// 1 at DC instead of 3.
TEST(Response, ListSplitIsCeilingHalf)
{
    // n = 3: b0, b1 and a1. H = (1 + 0.5 z⁻¹)/(1 − 0.5 z⁻¹): 3 at DC, 1/3 at Nyquist.
    const CoefficientList list = { 1.0f, 0.5f, -0.5f };
    EXPECT_NEAR(magnitudeAt(list, 0.0), 3.0, 1e-12);
    EXPECT_NEAR(magnitudeAt(list, 24000.0), 1.0 / 3.0, 1e-12);
}

TEST(Response, OtherSampleRate)
{
    const ResponseGrid grid(96000.0);
    CoefficientList list;
    // Design and grid must share one rate. A peak designed for 3000 Hz at 48000 but evaluated at
    // 96000 would appear at 6000 Hz.
    designPeak(3000, 9.0f, 1.0f, list, 96000.0);
    Magnitudes m;
    grid.evaluate(list, m);
    for (std::size_t j = 0; j < GRID_SIZE; j += 13)
        EXPECT_NEAR(m[j], directMagnitude(list, grid.frequency(j), 96000.0), 1e-12);
}

TEST(Response, Decibels)
{
    EXPECT_DOUBLE_EQ(toDecibels(10.0), 20.0);
    EXPECT_EQ(toDecibels(1.0), 0.0);
    // A magnitude of zero is a legitimate input and yields an infinity, so code that draws or sums
    // decibel values has to expect it.
    EXPECT_TRUE(std::isinf(toDecibels(0.0)));
}

} // namespace
} // namespace calyra
