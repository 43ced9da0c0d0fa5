/*
 * Checks the five band filter designs and the vintage-section design against an independent
 * double-precision reference and against known points of their frequency response. The usual path
 * packs a type, a frequency, a gain byte and a Q byte into a record, runs it through designBand,
 * and compares either the five coefficients or the magnitude they give. Coefficients come in the
 * order b0, b1, b2, a1, a2, with a0 already divided out. Further cases cover which record bytes
 * are read, the 2 Hz floor and the type numbers that have no design.
 */
#include "eq/FilterDesign.h"
#include "eq/PresetRecord.h"
#include "eq/Response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace calyra {
namespace {

// The byte and frequency values a test walks through, typed as the record stores them.
using ByteValues = std::initializer_list<std::uint8_t>;
using FrequencyValues = std::initializer_list<std::uint16_t>;

double db(double m)
{
    return 20.0 * std::log10(m);
}

// Fills only left band 1 and leaves the rest of the record zero, so a design that read another
// band or channel would see 0 Hz and zero bytes.
PresetRecord bandRecord(unsigned type, std::uint16_t f, std::uint8_t gain, std::uint8_t q)
{
    PresetRecord r;
    r.setBandType(Channel::left, Band::at<0>(), type);
    r.setPeqFrequency(Channel::left, Band::at<0>(), f);
    r.setPeqGain(Channel::left, Band::at<0>(), gain);
    r.setPeqQ(Channel::left, Band::at<0>(), q);
    return r;
}

CoefficientList design(unsigned type, std::uint16_t f, std::uint8_t gain, std::uint8_t q)
{
    CoefficientList list;
    // The type goes in twice, into the record and as an argument. The check limits this helper to
    // types 0 to 4, because designBand returns false for 5 to 7.
    EXPECT_TRUE(designBand(type, bandRecord(type, f, gain, q), Channel::left, Band::at<0>(), list));
    return list;
}

// The Audio EQ Cookbook in its textbook form, double precision throughout,
// normalised by a0: an independent statement of the five designs.
struct Cookbook {
    double b0, b1, b2, a1, a2;
};

// Type 0 is the high-pass, 1 the low shelf, 2 the peak and 4 the low-pass. The default branch
// serves 3, the high shelf, but would accept any other number too, so callers must stay within 0
// to 4.
Cookbook cookbook(unsigned type, double f, double gainDb, double q)
{
    const double fs = 48000.0;
    // Shelves and peak raise the frequency to at least 2 Hz, while the pass filters use it as
    // given. For 1000 Hz, w is 2π·1000/48000 ≈ 0.1309.
    const double w = 2.0 * 3.14159265358979323846 * std::max(type == 0 || type == 4 ? f : std::max(f, 2.0), 0.0) / fs;
    // A is the square root of the linear gain, hence 40 and not 20: 15 dB gives 10^0.375 ≈ 2.371,
    // and A² ≈ 5.623 is the full 15 dB.
    const double A = std::pow(10.0, gainDb / 40.0);
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    double b0, b1, b2, a0, a1, a2;
    switch (type) {
    case 0:
        b0 = (1 + c) / 2;
        b1 = -(1 + c);
        b2 = (1 + c) / 2;
        a0 = 1 + alpha;
        a1 = -2 * c;
        a2 = 1 - alpha;
        break;
    case 4:
        b0 = (1 - c) / 2;
        b1 = 1 - c;
        b2 = (1 - c) / 2;
        a0 = 1 + alpha;
        a1 = -2 * c;
        a2 = 1 - alpha;
        break;
    case 2:
        // At the centre frequency only the alpha terms remain, and αA over α/A leaves A², the full
        // gain whatever the Q.
        b0 = 1 + alpha * A;
        b1 = -2 * c;
        b2 = 1 - alpha * A;
        a0 = 1 + alpha / A;
        a1 = -2 * c;
        a2 = 1 - alpha / A;
        break;
    case 1: {
        const double s = 2 * std::sqrt(A) * alpha;
        // At 0 Hz the numerator sums to 4A²(1 − c) and the denominator to 4(1 − c), so the gain is
        // A² there; at half the sample rate it is 1.
        b0 = A * ((A + 1) - (A - 1) * c + s);
        b1 = 2 * A * ((A - 1) - (A + 1) * c);
        b2 = A * ((A + 1) - (A - 1) * c - s);
        a0 = (A + 1) + (A - 1) * c + s;
        a1 = -2 * ((A - 1) + (A + 1) * c);
        a2 = (A + 1) + (A - 1) * c - s;
        break;
    }
    default: {
        const double s = 2 * std::sqrt(A) * alpha;
        // The low shelf with the signs of its cosine terms turned round, which moves the gain of
        // A² to half the sample rate and leaves 1 at 0 Hz.
        b0 = A * ((A + 1) + (A - 1) * c + s);
        b1 = -2 * A * ((A - 1) + (A + 1) * c);
        b2 = A * ((A + 1) + (A - 1) * c - s);
        a0 = (A + 1) - (A - 1) * c + s;
        a1 = 2 * ((A - 1) - (A + 1) * c);
        a2 = (A + 1) - (A - 1) * c - s;
        break;
    }
    }
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

TEST(FilterDesign, AllFiveDesignsMatchTheCookbook)
{
    // The bilinear high-/low-pass with K = tan(πf/fs) equals the cookbook's
    // forms; the shelves and the peak are the cookbook's directly.
    for (unsigned type = 0; type <= 4; ++type) {
        for (std::uint16_t f : FrequencyValues { 20, 100, 1000, 7000, 20000 }) {
            // Gain bytes step by 0.2 dB from −15 dB, so these are −15, −7, 0, +9 and +15 dB.
            for (std::uint8_t g : ByteValues { 0, 40, 75, 120, 150 }) {
                for (std::uint8_t qb : ByteValues { 0, 9, 63, 81 }) {
                    const CoefficientList list = design(type, f, g, qb);
                    const Cookbook ref = cookbook(type, f, PresetRecord::gainFromByte(g), PresetRecord::qFromByte(qb));
                    const double expected[5] = { ref.b0, ref.b1, ref.b2, ref.a1, ref.a2 };
                    // Stops the test on a wrong length, since the loop below would otherwise index
                    // past the end of a short list.
                    ASSERT_EQ(list.size(), 5u);
                    // The tolerance is absolute up to a magnitude of 1 and relative above it: an
                    // expected value of 4 may be off by 8e-6.
                    for (std::size_t i = 0; i < 5; ++i)
                        EXPECT_NEAR(list[i], expected[i], 2e-6 * std::max(1.0, std::abs(expected[i])))
                            << "type " << type << " f " << f << " g " << int(g) << " q " << int(qb) << " i " << i;
                }
            }
        }
    }
}

TEST(FilterDesign, PeakAtZeroDecibelsIsFlat)
{
    for (std::uint16_t f : FrequencyValues { 20, 440, 1000, 12000 }) {
        for (std::uint8_t qb : ByteValues { 0, 40, 81 }) {
            // Gain byte 75 is exactly 0 dB, so A is 1 and numerator and denominator become the
            // same polynomial. That is why b1 against a1 and b2 against a2 are compared without
            // tolerance.
            const CoefficientList list = design(2, f, 75, qb);
            EXPECT_FLOAT_EQ(list[0], 1.0f);
            EXPECT_EQ(list[1], list[3]);
            EXPECT_EQ(list[2], list[4]);
            for (std::size_t j = 0; j < GRID_SIZE; j += 7)
                EXPECT_NEAR(magnitudeAt(list, defaultResponseGrid().frequency(j)), 1.0, 1e-6);
        }
    }
}

TEST(FilterDesign, PeakStoresA1AsTheSameValueAsB1)
{
    // Both coefficients are −2c/a0 at any gain, so they must agree to the last bit even here, at
    // byte 130 or +11 dB.
    const CoefficientList list = design(2, 1234, 130, 20);
    EXPECT_EQ(list[1], list[3]);
}

TEST(FilterDesign, ShelvesAtZeroDecibelsAreFlat)
{
    for (unsigned type : { 1u, 3u }) {
        const CoefficientList list = design(type, 500, 75, 63);
        for (std::size_t j = 0; j < GRID_SIZE; j += 5)
            EXPECT_NEAR(magnitudeAt(list, defaultResponseGrid().frequency(j)), 1.0, 1e-6);
    }
}

TEST(FilterDesign, ShelfAsymptotesAtFullGain)
{
    const CoefficientList low = design(1, 1000, 150, 40);
    EXPECT_NEAR(db(magnitudeAt(low, 0.0)), 15.0, 1e-4);
    EXPECT_NEAR(db(magnitudeAt(low, 24000.0)), 0.0, 1e-4);
    // 20 Hz lies close to the shelf's plateau but not on its limit, hence the wider tolerance than
    // at 0 Hz.
    EXPECT_NEAR(db(magnitudeAt(low, 20.0)), 15.0, 0.05);

    const CoefficientList high = design(3, 1000, 150, 40);
    EXPECT_NEAR(db(magnitudeAt(high, 24000.0)), 15.0, 1e-4);
    EXPECT_NEAR(db(magnitudeAt(high, 0.0)), 0.0, 1e-4);

    const CoefficientList lowCut = design(1, 1000, 0, 40);
    EXPECT_NEAR(db(magnitudeAt(lowCut, 0.0)), -15.0, 1e-4);
    const CoefficientList highCut = design(3, 1000, 0, 40);
    EXPECT_NEAR(db(magnitudeAt(highCut, 24000.0)), -15.0, 1e-4);
}

TEST(FilterDesign, PeakReachesFifteenDecibelsAtItsCentre)
{
    // The gain at the centre must not depend on Q, from 0.1 at byte 0 to 8 at byte 81. At 900 Hz
    // the response must already be lower, even for the widest peak.
    for (std::uint8_t qb : ByteValues { 0, 1, 20, 63, 81 }) {
        const CoefficientList list = design(2, 1000, 150, qb);
        EXPECT_NEAR(db(magnitudeAt(list, 1000.0)), 15.0, 1e-4) << int(qb);
        EXPECT_LT(db(magnitudeAt(list, 900.0)), 15.0);
    }
    const CoefficientList cut = design(2, 1000, 0, 63);
    EXPECT_NEAR(db(magnitudeAt(cut, 1000.0)), -15.0, 1e-4);
}

TEST(FilterDesign, PassFiltersIgnoreTheGainByte)
{
    for (unsigned type : { 0u, 4u }) {
        const CoefficientList reference = design(type, 800, 75, 30);
        // Byte 255 lies beyond the 150 that stands for +15 dB; it too must leave the coefficients
        // bit for bit unchanged.
        for (std::uint8_t g : ByteValues { 0, 1, 74, 76, 150, 255 })
            EXPECT_EQ(design(type, 800, g, 30), reference) << type << " " << int(g);
    }
}

TEST(FilterDesign, PassFilterShapes)
{
    const CoefficientList hp = design(0, 1000, 75, 9); // Q ≈ 0.978
    EXPECT_NEAR(magnitudeAt(hp, 24000.0), 1.0, 1e-5);
    EXPECT_NEAR(magnitudeAt(hp, 0.0), 0.0, 1e-6);
    const CoefficientList lp = design(4, 1000, 75, 9);
    EXPECT_NEAR(magnitudeAt(lp, 0.0), 1.0, 1e-5);
    EXPECT_NEAR(magnitudeAt(lp, 24000.0), 0.0, 1e-6);
    // At the corner |H| = Q.
    EXPECT_NEAR(magnitudeAt(hp, 1000.0), PresetRecord::qFromByte(9), 1e-5);
    EXPECT_NEAR(magnitudeAt(lp, 1000.0), PresetRecord::qFromByte(9), 1e-5);
}

TEST(FilterDesign, FrequencyFloorOfTwoHertz)
{
    for (unsigned type : { 1u, 2u, 3u }) {
        EXPECT_EQ(design(type, 1, 130, 40), design(type, 2, 130, 40)) << type;
        EXPECT_EQ(design(type, 0, 130, 40), design(type, 2, 130, 40)) << type;
        // 3 Hz must differ from 2 Hz, which shows that the floor sits at 2 and does not swallow
        // higher values.
        EXPECT_NE(design(type, 3, 130, 40), design(type, 2, 130, 40)) << type;
    }
    // No floor for the high-pass and low-pass.
    EXPECT_NE(design(0, 1, 130, 40), design(0, 2, 130, 40));
    EXPECT_NE(design(4, 1, 130, 40), design(4, 2, 130, 40));
    CoefficientList hp1;
    // Designing at 1 Hz directly shows that designBand hands the high-pass its frequency unraised.
    designHighPass(1, PresetRecord::qFromByte(40), hp1);
    EXPECT_EQ(design(0, 1, 130, 40), hp1);
}

TEST(FilterDesign, TypesWithoutDesignKeepThePreviousList)
{
    for (unsigned type : { 5u, 6u, 7u }) {
        // Five distinct values make any partial write by a refused type visible; callers keep
        // their previous coefficients when designBand returns false.
        CoefficientList list = { 0.5f, 0.25f, 0.125f, -0.5f, 0.0625f };
        const CoefficientList before = list;
        EXPECT_FALSE(designBand(type, bandRecord(type, 1000, 150, 40), Channel::left, Band::at<0>(), list));
        EXPECT_EQ(list, before);
    }
}

TEST(FilterDesign, DesignBandReadsTheAddressedChannelAndBand)
{
    PresetRecord r = PresetRecord::withDefaults();
    r.setPeqFrequency(Channel::right, Band::at<3>(), 4321);
    r.setPeqGain(Channel::right, Band::at<3>(), 140);
    r.setPeqQ(Channel::right, Band::at<3>(), 17);
    CoefficientList viaBand;
    // The default record stores type 2 for this band, yet a high shelf is expected: the type
    // argument decides, not the stored field.
    designBand(3, r, Channel::right, Band::at<3>(), viaBand);
    CoefficientList direct;
    designHighShelf(4321, PresetRecord::gainFromByte(140), PresetRecord::qFromByte(17), direct);
    EXPECT_EQ(viaBand, direct);
}

// A vintage section is designed as a peak with its own frequency and gain but the Q byte of the
// parametric band with the same index, so editing that band's Q also changes the section.
TEST(FilterDesign, VintageSectionsTakeTheQOfTheMatchingBand)
{
    PresetRecord r = PresetRecord::withDefaults();
    r.setVintageGain(Channel::left, VintageSection::mid, 20);
    CoefficientList before;
    designVintageSection(r, Channel::left, VintageSection::mid, before);
    CoefficientList expected;
    // The default record supplies 2000 Hz for the middle section and Q byte 63 for band 2; gain
    // byte 20 is −11 dB.
    designPeak(2000, PresetRecord::gainFromByte(20), PresetRecord::qFromByte(63), expected);
    EXPECT_EQ(before, expected);

    r.bytes()[47] = 10; // Q byte of band 2, left
    CoefficientList after;
    designVintageSection(r, Channel::left, VintageSection::mid, after);
    designPeak(2000, PresetRecord::gainFromByte(20), PresetRecord::qFromByte(10), expected);
    EXPECT_EQ(after, expected);
    EXPECT_NE(after, before);

    // Right channel, high section: byte 45 + 19 + 4 = 68, gain byte 80, frequency word 42.
    r.bytes()[68] = 5;
    r.setVintageGain(Channel::right, VintageSection::high, 150);
    r.setVintageFrequency(Channel::right, VintageSection::high, 9000);
    CoefficientList high;
    designVintageSection(r, Channel::right, VintageSection::high, high);
    designPeak(9000, 15.0f, PresetRecord::qFromByte(5), expected);
    EXPECT_EQ(high, expected);
    EXPECT_NEAR(db(magnitudeAt(high, 9000.0)), 15.0, 1e-4);
}

TEST(FilterDesign, AmplitudeInSinglePrecisionFromV)
{
    EXPECT_EQ(shelfPeakAmplitude(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(shelfPeakAmplitude(15.0f), std::sqrt(std::pow(10.0f, 0.75f)));
    // From −100 dB down the amplitude is exactly zero, where the plain formula would still give
    // about 0.0032 at −100 dB.
    EXPECT_EQ(shelfPeakAmplitude(-100.0f), 0.0f);
    EXPECT_EQ(shelfPeakAmplitude(-200.0f), 0.0f);
}

} // namespace
} // namespace calyra
