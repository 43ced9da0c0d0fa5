/*
 * Turns a band's record values into the five coefficients of a biquad. designBand() reads
 * frequency, gain and Q and picks a design by type; designVintageSection() always uses the peak.
 * High and low pass work from a tangent of the frequency, the shelves and the peak from ω and the
 * amplitude A. Each design divides by a0 through its factor n, and store() writes the result in
 * the list's order.
 */
#include "eq/FilterDesign.h"

#include "eq/PresetRecord.h"

#include <algorithm>
#include <cmath>

namespace calyra {

namespace {

constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;

// ω = 2π·max(2, f)/fs for the shelving and peaking designs.
double shelfPeakOmega(unsigned frequency, double sampleRate)
{
    // Frequencies 0 and 1 are designed as 2 Hz, so that ω does not become 0, where sin ω would
    // vanish.
    return twoPi * static_cast<double>(std::max(2u, frequency)) / sampleRate;
}

// What the low and the high shelf share: A, cos ω, √A·sin ω / Q, and
// (A + 1) plus and minus (A − 1)·cos ω.
struct ShelfTerms {
    double a, c, u, p, m;
};

ShelfTerms shelfTerms(unsigned frequency, float gainDb, float q, double sampleRate)
{
    const double a = shelfPeakAmplitude(gainDb);
    const double w = shelfPeakOmega(frequency, sampleRate);
    const double c = std::cos(w);
    // The order has to match the struct's fields, which the shelf designs unpack by position.
    return { a, c, std::sqrt(a) * std::sin(w) / q, (a + 1.0) + (a - 1.0) * c, (a + 1.0) - (a - 1.0) * c };
}

void store(CoefficientList& out, double b0, double b1, double b2, double a1, double a2)
{
    out.resize(5);
    out[0] = static_cast<float>(b0);
    out[1] = static_cast<float>(b1);
    out[2] = static_cast<float>(b2);
    out[3] = static_cast<float>(a1);
    out[4] = static_cast<float>(a2);
}

} // namespace

float shelfPeakAmplitude(float gainDb) noexcept
{
    // A is the square root of the linear gain: +12 dB gives v ≈ 3.98 and A ≈ 2.0. The peak and the
    // shelves reach the full gain as A².
    const float v = gainDb > -100.0f ? std::pow(10.0f, 0.05f * gainDb) : 0.0f;
    return std::max(std::sqrt(v), 0.0f);
}

void designHighPass(unsigned frequency, float q, CoefficientList& out, double sampleRate)
{
    // At a quarter of the sample rate k is 1 and a1 becomes 0. The numerator n, −2n, n sums to 0,
    // which blocks 0 Hz.
    const double k = std::tan(pi * static_cast<double>(frequency) / sampleRate);
    const double k2 = k * k;
    const double s = k / q;
    const double n = 1.0 / (1.0 + s + k2);
    store(out, n, -2.0 * n, n, 2.0 * n * (k2 - 1.0), n * (1.0 - s + k2));
}

void designLowPass(unsigned frequency, float q, CoefficientList& out, double sampleRate)
{
    // The reciprocal of the high pass's k. The numerator n, 2n, n gives a gain of 1 at 0 Hz and 0
    // at half the sample rate.
    const double d = 1.0 / std::tan(pi * static_cast<double>(frequency) / sampleRate);
    const double d2 = d * d;
    const double s = d / q;
    const double n = 1.0 / (1.0 + s + d2);
    store(out, n, 2.0 * n, n, 2.0 * n * (1.0 - d2), n * (1.0 - s + d2));
}

void designPeak(unsigned frequency, float gainDb, float q, CoefficientList& out, double sampleRate)
{
    const double a = shelfPeakAmplitude(gainDb);
    const double w = shelfPeakOmega(frequency, sampleRate);
    const double alpha = std::sin(w) * 0.5 / q;
    // At 0 dB A is 1, so numerator and denominator are equal and the band is flat. b1 also serves
    // as a1.
    const double n = 1.0 / (1.0 + alpha / a);
    const double b1 = -2.0 * std::cos(w) * n;
    store(out, (1.0 + a * alpha) * n, b1, (1.0 - a * alpha) * n, b1, (1.0 - alpha / a) * n);
}

void designLowShelf(unsigned frequency, float gainDb, float q, CoefficientList& out, double sampleRate)
{
    const auto [a, c, u, p, m] = shelfTerms(frequency, gainDb, q, sampleRate);
    // p + u is a0. The gain is A² at 0 Hz and 1 at half the sample rate.
    const double n = 1.0 / (p + u);
    store(out, a * (m + u) * n, 2.0 * a * ((a - 1.0) - (a + 1.0) * c) * n, a * (m - u) * n,
        -2.0 * ((a - 1.0) + (a + 1.0) * c) * n, (p - u) * n);
}

void designHighShelf(unsigned frequency, float gainDb, float q, CoefficientList& out, double sampleRate)
{
    const auto [a, c, u, p, m] = shelfTerms(frequency, gainDb, q, sampleRate);
    // p and m change places against the low shelf, which moves the gain A² to half the sample
    // rate.
    const double n = 1.0 / (m + u);
    store(out, a * (p + u) * n, -2.0 * a * ((a - 1.0) + (a + 1.0) * c) * n, a * (p - u) * n,
        2.0 * ((a - 1.0) - (a + 1.0) * c) * n, (m - u) * n);
}

bool designBand(
    unsigned type, const PresetRecord& record, Channel channel, Band band, CoefficientList& out, double sampleRate)
{
    const unsigned f = record.peqFrequency(channel, band);
    const float gain = PresetRecord::gainFromByte(record.peqGain(channel, band));
    const float q = PresetRecord::qFromByte(record.peqQ(channel, band));
    switch (type) {
    case PresetRecord::highPass:
        designHighPass(f, q, out, sampleRate);
        return true;
    case PresetRecord::lowShelf:
        designLowShelf(f, gain, q, out, sampleRate);
        return true;
    case PresetRecord::peak:
        designPeak(f, gain, q, out, sampleRate);
        return true;
    case PresetRecord::highShelf:
        designHighShelf(f, gain, q, out, sampleRate);
        return true;
    case PresetRecord::lowPass:
        designLowPass(f, q, out, sampleRate);
        return true;
    default:
        return false; // 5, 6, 7: the list keeps its previous values
    }
}

void designVintageSection(
    const PresetRecord& record, Channel channel, VintageSection section, CoefficientList& out, double sampleRate)
{
    // Q comes from the parametric band at the section's place, so changing that band's Q reshapes
    // this section as well.
    designPeak(record.vintageFrequency(channel, section),
        PresetRecord::gainFromByte(record.vintageGain(channel, section)),
        PresetRecord::qFromByte(record.peqQ(channel, Band::samePlaceAs(section))), out, sampleRate);
}

} // namespace calyra
