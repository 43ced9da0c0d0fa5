#pragma once

#include "eq/CoefficientList.h"
#include "eq/FilterDesign.h"

#include <array>
#include <cstddef>

namespace calyra {

// The response grid and the evaluation of coefficient lists.

constexpr std::size_t GRID_SIZE = 600;
using Magnitudes = std::array<double, GRID_SIZE>;

// |H(e^jω)| of a list at frequency f (Hz) for sample rate fs: the first
// ⌈n/2⌉ values are b0.., the rest a1..; double-precision complex arithmetic,
// powers of z⁻¹ = e^(−j·2π·f/fs) by repeated multiplication (from 1 for the
// numerator, from z⁻¹ for the denominator). The reference form.
double magnitudeAt(const CoefficientList& list, double frequency, double sampleRate = SAMPLE_RATE);

// The shared analysis grid: f_j = 20·2^(j/60) Hz, j = 0..599, computed as
// 20·2^(j/(600·0.1)) in double precision, together with what every
// evaluation over it can reuse: the powers z⁻¹..z⁻⁴ at each grid point
// (formed once by the same repeated multiplication as magnitudeAt) and the
// horizontal position ln(f_j/20)/ln 2 of each point in octaves (single
// precision, for the curve paths).
class ResponseGrid {
public:
    static constexpr std::size_t maxPower = 4;

    explicit ResponseGrid(double sampleRate = SAMPLE_RATE);

    double sampleRate() const noexcept { return rate; }
    std::size_t size() const noexcept { return GRID_SIZE; }
    double frequency(std::size_t j) const noexcept { return frequencies[j]; }
    const std::array<double, GRID_SIZE>& frequencyArray() const noexcept { return frequencies; }
    float octave(std::size_t j) const noexcept { return octaves[j]; }

    // Real and imaginary parts of z^−k at every grid point, k = 1..4.
    const double* powerReal(std::size_t k) const noexcept { return re[k - 1].data(); }
    const double* powerImag(std::size_t k) const noexcept { return im[k - 1].data(); }

    // The array form of magnitudeAt: |H| of `list` at every grid frequency.
    // Lists of up to 9 values (orders up to 4).
    void evaluate(const CoefficientList& list, Magnitudes& out) const noexcept;
    // Multiplies `running` by |H| of `list` without keeping the section's array.
    void multiplyBy(const CoefficientList& list, Magnitudes& running) const noexcept;

private:
    double rate;
    alignas(32) std::array<double, GRID_SIZE> frequencies {};
    alignas(32) std::array<std::array<double, GRID_SIZE>, maxPower> re {};
    alignas(32) std::array<std::array<double, GRID_SIZE>, maxPower> im {};
    std::array<float, GRID_SIZE> octaves {};
};

// The grid at 48000 Hz, built once on first use.
const ResponseGrid& defaultResponseGrid();

// Element-by-element helpers.
void fillMagnitudes(Magnitudes& m, double value) noexcept;
// Every array of a set (one per channel, band or section) set to `value`.
template <typename MagnitudeSet> void fillEach(MagnitudeSet& arrays, double value) noexcept
{
    for (auto& magnitudes : arrays)
        fillMagnitudes(magnitudes, value);
}
void multiplyMagnitudes(Magnitudes& running, const Magnitudes& factor) noexcept;

// 20·log10(m) (−inf for m = 0).
double toDecibels(double magnitude) noexcept;

} // namespace calyra
