/*
 * Computes the magnitude response of a filter from its coefficient list, either at one frequency
 * or over a logarithmic grid. The grid stores the powers of z⁻¹ when it is built, so evaluating a
 * list needs no trigonometry, and the list's length selects a loop with fixed term counts. Results
 * are stored or multiplied into a running curve, which must therefore already hold valid factors,
 * such as 1.0 for a new one.
 */
#include "eq/Response.h"

#include <cmath>
#include <complex>

namespace calyra {

namespace {

constexpr double twoPi = 6.283185307179586;

// This is e^(−jw), hence the minus sign on the sine. At a quarter of the sample rate w is π/2 and
// the result is about (0, −1).
std::complex<double> inverseZ(double frequency, double sampleRate)
{
    const double w = twoPi * frequency / sampleRate;
    return { std::cos(w), -std::sin(w) };
}

enum class Op { store, multiply };

// |H| over the grid for a list of M numerator and N denominator values, with
// the grid's stored powers of z⁻¹. The sums are formed in the same order as
// magnitudeAt forms them.
template <int M, int N, Op op>
void evaluateKernel(
    const float* list, const ResponseGrid& grid, double* __restrict out, double* __restrict running) noexcept
{
    // C++ has no zero-length arrays, so an empty side still gets one element that the sums never
    // use.
    double b[static_cast<std::size_t>(M > 0 ? M : 1)] = {};
    double a[static_cast<std::size_t>(N > 0 ? N : 1)] = {};
    for (int i = 0; i < M; ++i)
        b[i] = static_cast<double>(list[i]);
    for (int i = 0; i < N; ++i)
        a[i] = static_cast<double>(list[M + i]);

    const double* __restrict re[ResponseGrid::maxPower];
    const double* __restrict im[ResponseGrid::maxPower];
    for (std::size_t k = 0; k < ResponseGrid::maxPower; ++k) {
        // Index 0 holds the first power, which is why the sums below read k − 1 for power k.
        re[k] = grid.powerReal(k + 1);
        im[k] = grid.powerImag(k + 1);
    }

    for (std::size_t j = 0; j < GRID_SIZE; ++j) {
        // An empty list yields magnitude 0, not 1: storing it gives a zero curve and multiplying
        // by it wipes the running one.
        double nr = M > 0 ? b[0] : 0.0;
        double ni = 0.0;
        for (int k = 1; k < M; ++k) {
            nr += b[k] * re[k - 1][j];
            ni += b[k] * im[k - 1][j];
        }
        // The leading denominator term is an implied 1, because the coefficients were divided by
        // a0.
        double dr = 1.0;
        double di = 0.0;
        for (int k = 1; k <= N; ++k) {
            dr += a[k - 1] * re[k - 1][j];
            di += a[k - 1] * im[k - 1][j];
        }
        const double magnitude = std::sqrt((nr * nr + ni * ni) / (dr * dr + di * di));
        // The pointer for the other operation is null, so only the selected branch may touch its
        // array.
        if constexpr (op == Op::store)
            out[j] = magnitude;
        else
            running[j] *= magnitude;
    }
}

// A list of n values splits into (n + 1)/2 numerator and n/2 denominator terms, rounded down: 5
// gives 3 and 2. The split must agree with numeratorCount(), which magnitudeAt uses.
template <Op op>
void dispatch(const CoefficientList& list, const ResponseGrid& grid, double* out, double* running) noexcept
{
    const float* c = list.data();
    switch (list.size()) {
    case 0:
        evaluateKernel<0, 0, op>(c, grid, out, running);
        break;
    case 1:
        evaluateKernel<1, 0, op>(c, grid, out, running);
        break;
    case 2:
        evaluateKernel<1, 1, op>(c, grid, out, running);
        break;
    case 3:
        evaluateKernel<2, 1, op>(c, grid, out, running);
        break;
    case 4:
        evaluateKernel<2, 2, op>(c, grid, out, running);
        break;
    case 5:
        evaluateKernel<3, 2, op>(c, grid, out, running);
        break;
    case 6:
        evaluateKernel<3, 3, op>(c, grid, out, running);
        break;
    case 7:
        evaluateKernel<4, 3, op>(c, grid, out, running);
        break;
    case 8:
        evaluateKernel<4, 4, op>(c, grid, out, running);
        break;
    // Takes nine values, five and four; this case reads that many whatever larger size is
    // reported.
    default:
        evaluateKernel<5, 4, op>(c, grid, out, running);
        break;
    }
}

} // namespace

double magnitudeAt(const CoefficientList& list, double frequency, double sampleRate)
{
    const std::size_t n = list.size();
    const std::size_t m = list.numeratorCount();
    const std::complex<double> z = inverseZ(frequency, sampleRate);

    std::complex<double> numerator = 0.0;
    std::complex<double> power = 1.0;
    for (std::size_t i = 0; i < m; ++i) {
        numerator += static_cast<double>(list[i]) * power;
        power *= z;
    }
    std::complex<double> denominator = 1.0;
    // Restarts at the first power, since the constant term is already in the sum.
    power = z;
    for (std::size_t i = m; i < n; ++i) {
        denominator += static_cast<double>(list[i]) * power;
        power *= z;
    }
    return std::abs(numerator) / std::abs(denominator);
}

ResponseGrid::ResponseGrid(double sampleRateIn)
    : rate(sampleRateIn)
{
    for (std::size_t j = 0; j < GRID_SIZE; ++j) {
        // 600·0.1 makes 60 points per octave: j = 60 is 40 Hz and j = 599 about 20.2 kHz.
        const double f = 20.0 * std::pow(2.0, static_cast<double>(j) / (600 * 0.1));
        frequencies[j] = f;
        const std::complex<double> z = inverseZ(f, rate);
        std::complex<double> power = 1.0;
        for (std::size_t k = 0; k < maxPower; ++k) {
            power *= z;
            re[k][j] = power.real();
            im[k][j] = power.imag();
        }
        // Octaves above 20 Hz, about j/60, with the logarithms taken in single precision.
        octaves[j] = std::log(static_cast<float>(f / 20.0)) / std::log(2.0f);
    }
}

void ResponseGrid::evaluate(const CoefficientList& list, Magnitudes& out) const noexcept
{
    dispatch<Op::store>(list, *this, out.data(), nullptr);
}

void ResponseGrid::multiplyBy(const CoefficientList& list, Magnitudes& running) const noexcept
{
    dispatch<Op::multiply>(list, *this, nullptr, running.data());
}

// Built on the first call and kept until the program ends, so objects may hold the returned
// reference.
const ResponseGrid& defaultResponseGrid()
{
    static const ResponseGrid grid(SAMPLE_RATE);
    return grid;
}

void fillMagnitudes(Magnitudes& m, double value) noexcept
{
    m.fill(value);
}

// A product of magnitudes corresponds to a sum in decibels, as for filters in series.
void multiplyMagnitudes(Magnitudes& running, const Magnitudes& factor) noexcept
{
    for (std::size_t j = 0; j < GRID_SIZE; ++j)
        running[j] *= factor[j];
}

// 1.0 gives 0 dB and 10 gives 20 dB; a magnitude of 0 gives minus infinity.
double toDecibels(double magnitude) noexcept
{
    return 20.0 * std::log10(magnitude);
}

} // namespace calyra
