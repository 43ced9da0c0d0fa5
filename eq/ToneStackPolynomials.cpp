// The polynomials of the six tone-stack models of the simple EQ.
//
// Each model is a classic guitar-amplifier tone circuit. Its transfer
// function, written out in the circuit's component values (the potentiometer
// legs and resistances the three knobs set, see componentValues), was
// discretised for 48000 Hz and rounded to single precision: the terms below
// are that result, the simple EQ's design as the pedal's maker gives it. The program does not derive them; a change of
// one digit changes the curve the editor draws against what the pedal plays.
//
// A polynomial is a list of terms, each a coefficient times the component
// values its factors name. It is summed in single precision in the order
// written, and that order matters for the result: keep it when editing, and
// rerun the tone-stack tests.

#include "eq/ToneStack.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

namespace calyra::tonestack {

namespace {

// One term: `coefficient` times the component values named in `factors`
// ("pq" is p·q, "rr" is r², "" the constant term).
struct Term {
    // Both fields are plain constants so that whole tables can be constexpr. The coefficient
    // enters the arithmetic at run time, while the letters in `factors` are used up during
    // compilation and choose which multiplications exist.
    float coefficient;
    const char* factors;
};

// The component values a factor's letter names: 'p' to 'u'.
using FactorValues = std::array<float, 6>;

// `value` (the term's coefficient at first) multiplied by the term's factors
// from `position` on, left to right.
template <const auto& terms, std::size_t index, std::size_t position = 0>
float multiplyFactors(float value, const FactorValues& values) noexcept
{
    // Reading the letter as a constant works only because the tables are constexpr; a table
    // declared merely const would not compile here.
    constexpr char factor = terms[index].factors[position];
    // The string's closing zero ends the recursion, so the constant term "" returns its
    // coefficient untouched. For { 151.716f, "pq" } position 0 multiplies by values[0], position 1
    // by values[1], and position 2 finds the end, giving (151.716·p)·q. A letter outside 'p' to
    // 'u' yields an index beyond the array, which std::get rejects at compile time.
    if constexpr (factor == '\0')
        return value;
    else
        return multiplyFactors<terms, index, position + 1>(
            value * std::get<static_cast<std::size_t>(factor - 'p')>(values), values);
}

template <const auto& terms, std::size_t index> float termValue(const FactorValues& values) noexcept
{
    // The coefficient goes in first, so each later product is rounded after scaling. Forming p·q
    // first and scaling it afterwards can round to a different last digit.
    return multiplyFactors<terms, index>(terms[index].coefficient, values);
}

// The terms summed from left to right, starting from the first term itself.
// Spelled out for the compiler term by term, as straight-line arithmetic.
template <const auto& terms, std::size_t... index>
float sumTerms(const FactorValues& values, std::index_sequence<index...>) noexcept
{
    // A left fold, which groups as ((t0 + t1) + t2) + ... in table order. Float addition is not
    // associative, so the right fold with the dots on the other side would add the last terms
    // first and could change the result. An empty table would not compile, since a fold over +
    // needs at least one term.
    return (... + termValue<terms, index>(values));
}

// The polynomial's value at `values`.
template <const auto& terms> float evaluate(const FactorValues& values) noexcept
{
    // The index sequence takes its length from the table itself, so adding or removing a term
    // needs no count to be updated elsewhere.
    return sumTerms<terms>(values, std::make_index_sequence<std::size(terms)>());
}

// Model 0, "Tone F" (third order, g = 7)
namespace toneF {
// The sixteen terms are every product of p, q, r and s that uses each letter at most once,
// including the empty one. All coefficients are positive and the knob mapping gives no negative
// values for bytes 0..100, so D stays above zero and design can divide by it. m1 to m3 list the
// same products in the same order, which makes the four tables easy to compare row by row.
constexpr Term d[] = { { 1.4122e9f, "" }, { 4376425.0f, "p" }, { 49417.0f, "q" }, { 33892.8f, "r" }, { 35305.0f, "s" },
    { 151.716f, "pq" }, { 104.22077f, "pr" }, { 108.528f, "ps" }, { 0.3725808f, "qr" }, { 0.3528f, "qs" },
    { 0.0338928f, "rs" }, { 0.0011436295f, "pqr" }, { 0.00108288f, "pqs" }, { 0.00010418688f, "prs" },
    { 3.38688e-7f, "qrs" }, { 1.0395648e-9f, "pqrs" } };
// Every numerator term of this model contains p, q or s. With all three knobs at 0 these are all
// 0, only r = 250000 remains, and n0 to n3 vanish: the b values are 0 and the model passes no
// signal at all.
constexpr Term n0[] = { { 43492.8f, "p" }, { 48004.8f, "q" }, { 33892.8f, "s" }, { 147.37997f, "pq" },
    { 0.2304f, "pr" }, { 104.18688f, "ps" }, { 0.338688f, "qr" }, { 0.338688f, "qs" }, { 0.0010395648f, "pqr" },
    { 0.0010395648f, "pqs" } };
// For each product, the coefficients in n0 to n3 add up to zero within rounding. For "p" that is
// 43492.8 − 24244.8 − 43492.8 + 24244.8 = 0. At 0 Hz every power of z⁻¹ is 1, so the numerator is
// this sum and the model blocks a constant signal. Changing a digit in just one of the four tables
// breaks that balance.
constexpr Term n1[] = { { -24244.8f, "p" }, { -19732.8f, "q" }, { -33844.8f, "s" }, { -355.29294f, "pq" },
    { -0.2304f, "pr" }, { -312.09985f, "ps" }, { -0.338688f, "qr" }, { -0.338688f, "qs" }, { -0.0031186943f, "pqr" },
    { -0.0031186943f, "pqs" } };
constexpr Term n2[] = { { -43492.8f, "p" }, { -48004.8f, "q" }, { -33892.8f, "s" }, { 268.44595f, "pq" },
    { -0.2304f, "pr" }, { 311.63904f, "ps" }, { -0.338688f, "qr" }, { -0.338688f, "qs" }, { 0.0031186943f, "pqr" },
    { 0.0031186943f, "pqs" } };
constexpr Term n3[] = { { 24244.8f, "p" }, { 19732.8f, "q" }, { 33844.8f, "s" }, { -60.532993f, "pq" },
    { 0.2304f, "pr" }, { -103.72608f, "ps" }, { 0.338688f, "qr" }, { 0.338688f, "qs" }, { -0.0010395648f, "pqr" },
    { -0.0010395648f, "pqs" } };
// Worked example with all knobs at 0, so p = q = s = 0 and r = 250000: D = 1.4122e9 +
// 33892.8·250000 = 9.8854e9 and M1 = 1.4142e9 − 33844.8·250000 = −7.047e9, which design turns into
// a1 ≈ −0.713.
constexpr Term m1[] = { { 1.4142e9f, "" }, { -4354350.5f, "p" }, { -18318.6f, "q" }, { -33844.8f, "r" },
    { -32430.6f, "s" }, { -359.61993f, "pq" }, { -312.1337f, "pr" }, { -316.42175f, "ps" }, { -0.3725328f, "qr" },
    { -0.324576f, "qs" }, { -0.0338448f, "rs" }, { -0.0034306722f, "pqr" }, { -0.0031620096f, "pqs" },
    { -0.00031209984f, "prs" }, { -3.38688e-7f, "qrs" }, { -3.1186944e-9f, "pqrs" } };
constexpr Term m2[] = { { -1.4082e9f, "" }, { -4376421.0f, "p" }, { -49413.0f, "q" }, { -33892.8f, "r" },
    { -35301.0f, "s" }, { 264.10992f, "pq" }, { 311.60513f, "pr" }, { 307.2979f, "ps" }, { -0.3725808f, "qr" },
    { -0.3528f, "qs" }, { -0.0338928f, "rs" }, { 0.0034304555f, "pqr" }, { 0.0030753792f, "pqs" },
    { 0.00031163904f, "prs" }, { -3.38688e-7f, "qrs" }, { 3.1186944e-9f, "pqrs" } };
// At 0 Hz the denominator is D + M1 + M2 + M3, where large terms nearly cancel. The four constants
// of about 1.4e9 leave only 8e6, and the "p" coefficients of about 4.4 million leave 8. The low
// end of the curve therefore hangs on the last digits of these tables.
constexpr Term m3[] = { { -1.4102e9f, "" }, { 4354354.5f, "p" }, { 18322.6f, "q" }, { 33844.8f, "r" },
    { 32434.6f, "s" }, { -56.205982f, "pq" }, { -103.69224f, "pr" }, { -99.40416f, "ps" }, { 0.3725328f, "qr" },
    { 0.324576f, "qs" }, { 0.0338448f, "rs" }, { -0.001143413f, "pqr" }, { -0.0009962496f, "pqs" },
    { -0.00010372608f, "prs" }, { 3.38688e-7f, "qrs" }, { -1.0395648e-9f, "pqrs" } };
} // namespace toneF

// Model 1, "Tone M" (third order, g = 2.2)
namespace toneM {
// The tables of this model never multiply p by q, and each term with p has a twin with q and the
// same coefficient: "pr" and "qr" are both 5.93837. Apart from rounding, the result therefore
// depends on p and q only through p + q. An edit to one twin must be made to the other as well.
// All coefficients here are positive, which keeps D above zero.
constexpr Term d[] = { { 72582664.0f, "" }, { 80608.57f, "p" }, { 80608.57f, "q" }, { 5599.13f, "r" },
    { 3274.9297f, "s" }, { 3415.3218f, "t" }, { 5.93837f, "pr" }, { 3.4892938f, "ps" }, { 3.6322691f, "pt" },
    { 5.93837f, "qr" }, { 3.4892938f, "qs" }, { 3.6322691f, "qt" }, { 0.104867905f, "rs" }, { 0.10275742f, "rt" },
    { 0.006334487f, "st" }, { 0.000110788154f, "prs" }, { 0.000108511835f, "prt" }, { 6.736865e-6f, "pst" },
    { 0.000110788154f, "qrs" }, { 0.000108511835f, "qrt" }, { 6.736865e-6f, "qst" }, { 1.9058687e-7f, "rst" },
    { 2.0125974e-10f, "prst" }, { 2.0125974e-10f, "qrst" } };
constexpr Term n0[] = { { 4366.834f, "p" }, { 4366.834f, "q" }, { 5458.738f, "r" }, { 3274.9297f, "t" },
    { 5.7890606f, "pr" }, { 0.049266707f, "ps" }, { 3.4829593f, "pt" }, { 5.7890606f, "qr" }, { 0.049266707f, "qs" },
    { 3.4829593f, "qt" }, { 0.098533414f, "rs" }, { 0.098533414f, "rt" }, { 0.00010405129f, "prs" },
    { 0.00010405129f, "prt" }, { 0.00010405129f, "qrs" }, { 0.00010405129f, "qrt" } };
constexpr Term n1[] = { { -2136.3718f, "p" }, { -2136.3718f, "q" }, { -1044.4678f, "r" }, { -3228.2756f, "t" },
    { -12.6564455f, "pr" }, { -0.049266707f, "ps" }, { -10.350345f, "pt" }, { -12.6564455f, "qr" },
    { -0.049266707f, "qs" }, { -10.350345f, "qt" }, { -0.098533414f, "rs" }, { -0.098533414f, "rt" },
    { -0.00031215386f, "prs" }, { -0.00031215386f, "prt" }, { -0.00031215386f, "qrs" }, { -0.00031215386f, "qrt" } };
constexpr Term n2[] = { { -4366.834f, "p" }, { -4366.834f, "q" }, { -5458.738f, "r" }, { -3274.9297f, "t" },
    { 7.9457097f, "pr" }, { -0.049266707f, "ps" }, { 10.251811f, "pt" }, { 7.9457097f, "qr" }, { -0.049266707f, "qs" },
    { 10.251811f, "qt" }, { -0.098533414f, "rs" }, { -0.098533414f, "rt" }, { 0.00031215386f, "prs" },
    { 0.00031215386f, "prt" }, { 0.00031215386f, "qrs" }, { 0.00031215386f, "qrt" } };
// Each product again sums to zero over n0 to n3 within rounding, so this model also blocks a
// constant signal. For "r": 5458.738 − 1044.4678 − 5458.738 + 1044.4678 = 0.
constexpr Term n3[] = { { 2136.3718f, "p" }, { 2136.3718f, "q" }, { 1044.4678f, "r" }, { 3228.2756f, "t" },
    { -1.0783246f, "pr" }, { 0.049266707f, "ps" }, { -3.3844259f, "pt" }, { -1.0783246f, "qr" }, { 0.049266707f, "qs" },
    { -3.3844259f, "qt" }, { 0.098533414f, "rs" }, { 0.098533414f, "rt" }, { -0.00010405129f, "prs" },
    { -0.00010405129f, "prt" }, { -0.00010405129f, "qrs" }, { -0.00010405129f, "qrt" } };
constexpr Term m1[] = { { 73616664.0f, "" }, { -78095.32f, "p" }, { -78095.32f, "q" }, { -902.07574f, "r" },
    { -3228.2756f, "s" }, { -3085.8838f, "t" }, { -12.801532f, "pr" }, { -10.356588f, "ps" }, { -10.49543f, "pt" },
    { -12.801532f, "qr" }, { -10.356588f, "qs" }, { -10.49543f, "qt" }, { -0.104777664f, "rs" }, { -0.09430942f, "rt" },
    { -0.006244247f, "st" }, { -0.00033217386f, "prs" }, { -0.0003166144f, "prt" }, { -2.0020008e-5f, "pst" },
    { -0.00033217386f, "qrs" }, { -0.0003166144f, "qrt" }, { -2.0020008e-5f, "qst" }, { -1.9058687e-7f, "rst" },
    { -6.0377925e-10f, "prst" }, { -6.0377925e-10f, "qrst" } };
constexpr Term m2[] = { { -70514664.0f, "" }, { -80604.57f, "p" }, { -80604.57f, "q" }, { -5595.13f, "r" },
    { -3274.9297f, "s" }, { -3411.3218f, "t" }, { 7.7963996f, "pr" }, { 10.245477f, "ps" }, { 10.102501f, "pt" },
    { 7.7963996f, "qr" }, { 10.245477f, "qs" }, { 10.102501f, "qt" }, { -0.104867905f, "rs" }, { -0.10275742f, "rt" },
    { -0.006334487f, "st" }, { 0.0003319833f, "prs" }, { 0.00030769332f, "prt" }, { 1.9829422e-5f, "pst" },
    { 0.0003319833f, "qrs" }, { 0.00030769332f, "qrt" }, { 1.9829422e-5f, "qst" }, { -1.9058687e-7f, "rst" },
    { 6.0377925e-10f, "prst" }, { 6.0377925e-10f, "qrst" } };
// The constants of D, M1, M2 and M3 are each above 7e7 in size, yet together leave 4136000, which
// is the part that counts at 0 Hz.
constexpr Term m3[] = { { -71548664.0f, "" }, { 78099.32f, "p" }, { 78099.32f, "q" }, { 906.07574f, "r" },
    { 3228.2756f, "s" }, { 3089.8838f, "t" }, { -0.9332386f, "pr" }, { -3.3781815f, "ps" }, { -3.2393398f, "pt" },
    { -0.9332386f, "qr" }, { -3.3781815f, "qs" }, { -3.2393398f, "qt" }, { 0.104777664f, "rs" }, { 0.09430942f, "rt" },
    { 0.006244247f, "st" }, { -0.00011059757f, "prs" }, { -9.959075e-5f, "prt" }, { -6.546278e-6f, "pst" },
    { -0.00011059757f, "qrs" }, { -9.959075e-5f, "qrt" }, { -6.546278e-6f, "qst" }, { 1.9058687e-7f, "rst" },
    { -2.0125974e-10f, "prst" }, { -2.0125974e-10f, "qrst" } };
} // namespace toneM

// Model 2, "Tone V" (fourth order, g = 6.3)
namespace toneV {
// Here r also occurs squared, and those terms are negative, so D is positive only because r is
// bounded. The mapping keeps r at 270000 or less. There the "r" and "rr" terms together still give
// r·(204130.39 − 0.6138335·270000), about 38395·r, and the pairs with p, q and pq also stay
// positive. A mapping that allowed a much larger r would need this checked again before design
// divides by D.
constexpr Term d[] = { { 1.0278279e11f, "" }, { 19097730.0f, "p" }, { 9978803.0f, "q" }, { 204130.39f, "r" },
    { 1041.4452f, "pq" }, { 37.91416f, "pr" }, { 18.725973f, "qr" }, { -0.6138335f, "rr" }, { 0.0018414903f, "pqr" },
    { -0.000114029004f, "prr" }, { -5.771483e-5f, "qrr" }, { -5.829048e-9f, "pqrr" } };
// The numerators of this model have constant terms, so they do not vanish when all knobs are at 0.
// Then p = q = r = 0 and b0 = 6.3·(−7.0161696e8)/1.0278279e11, about −0.043.
constexpr Term n0[] = { { -7.0161696e8f, "" }, { -137516.92f, "p" }, { -651920.5f, "q" }, { -241120.03f, "r" },
    { -127.77641f, "pq" }, { -44.77932f, "pr" }, { -21.646818f, "qr" }, { -0.0020780945f, "pqr" } };
constexpr Term n1[] = { { -96312960.0f, "" }, { 115833.12f, "p" }, { 1211380.5f, "q" }, { 432604.6f, "r" },
    { 362.5993f, "pq" }, { 131.08868f, "pr" }, { 43.26359f, "qr" }, { 0.008309494f, "pqr" } };
constexpr Term n2[] = { { 1.306921e9f, "" }, { 139938.14f, "p" }, { 92460.445f, "q" }, { 49572.863f, "r" },
    { -339.63156f, "pq" }, { -124.59614f, "pr" }, { 0.03004416f, "qr" }, { -0.012459914f, "pqr" } };
constexpr Term n3[] = { { 96312960.0f, "" }, { -115833.12f, "p" }, { -1211380.5f, "q" }, { -432604.6f, "r" },
    { 102.57081f, "pq" }, { 35.043507f, "pr" }, { -43.26359f, "qr" }, { 0.008303725f, "pqr" } };
// Being fourth order, the model balances over five tables instead of four: the "p" coefficients of
// n0 to n4 add up to about 0.004, against single values above 100000. As a result the response at
// 0 Hz is practically zero.
constexpr Term n4[] = { { -6.05304e8f, "" }, { -2421.216f, "p" }, { 559460.06f, "q" }, { 191547.17f, "r" },
    { 2.2378402f, "pq" }, { 3.243267f, "pr" }, { 21.616774f, "qr" }, { -0.0020752102f, "pqr" } };
// Floats of this size, between 2^37 and 2^38, lie 16384 apart, so the constants of m1 and m3 are
// already rounded to that step when stored. Adding a small term to them first or last can thus
// give different sums.
constexpr Term m1[] = { { -1.6311214e11f, "" }, { -51906084.0f, "p" }, { -18067626.0f, "q" }, { -326306.25f, "r" },
    { -3804.6118f, "pq" }, { -103.55268f, "pr" }, { -33.74368f, "qr" }, { 1.0959483f, "rr" }, { -0.006904002f, "pqr" },
    { 0.00033266816f, "prr" }, { 0.00011536958f, "qrr" }, { 2.2733575e-8f, "pqrr" } };
constexpr Term m2[] = { { -3.814185e10f, "" }, { 45469410.0f, "p" }, { -1888021.3f, "q" }, { -73495.36f, "r" },
    { 5190.898f, "pq" }, { 91.22551f, "pr" }, { -3.7044265f, "qr" }, { 0.13159342f, "rr" }, { 0.009700176f, "pqr" },
    { -0.00031504425f, "prr" }, { 6.008832e-8f, "qrr" }, { -3.322644e-8f, "pqrr" } };
constexpr Term m3[] = { { 1.6311622e11f, "" }, { -11556402.0f, "p" }, { 18067626.0f, "q" }, { 326314.25f, "r" },
    { -3133.7327f, "pq" }, { -23.37231f, "pr" }, { 33.74368f, "qr" }, { -1.0959483f, "rr" }, { -0.0060543087f, "pqr" },
    { 8.820004e-5f, "prr" }, { -0.00011536958f, "qrr" }, { 2.1568342e-8f, "pqrr" } };
// At p = q = r = 0 the constants of D and M1 to M4 leave about 8.16e6 out of values up to 1.6e11.
// The denominator at 0 Hz is that small remainder, which makes this model's tables the most
// sensitive of the six to a changed digit.
constexpr Term m4[] = { { -6.4636862e10f, "" }, { -1104634.0f, "p" }, { -8090782.0f, "q" }, { -130627.02f, "r" },
    { 706.0018f, "pq" }, { -2.2146814f, "pr" }, { -15.021547f, "qr" }, { 0.48224005f, "rr" }, { 0.0014166436f, "pqr" },
    { 8.20506e-6f, "prr" }, { 5.7654743e-5f, "qrr" }, { -5.2464313e-9f, "pqrr" } };
} // namespace toneV

// Model 3, "Bass Treble" (second order, g = 1)
namespace bassTreble {
// m1 and m2 follow from this table through t and u. A term with exactly one of the two changes its
// sign in m2 and is absent from m1. A term with both keeps its sign in m2 and appears in m1
// doubled and negated, and a term with neither is simply doubled in m1. The n tables are related
// in the same way, with n0 in the place of d.
constexpr Term d[] = { { 4.784e8f, "" }, { 20600.0f, "p" }, { 600.0f, "q" }, { 22600.0f, "r" }, { 22600.0f, "s" },
    { 5.3274624e9f, "u" }, { 1.0f, "pr" }, { 1.0f, "ps" }, { 45926.4f, "pt" }, { 134323.2f, "pu" }, { 45926.4f, "qt" },
    { 124723.2f, "qu" }, { 497587.2f, "ru" }, { 28723.2f, "su" }, { 1.0176f, "pqu" }, { 2.1696f, "prt" },
    { 12.672f, "pru" }, { 2.1696f, "pst" }, { 1.0176f, "psu" }, { 511436.38f, "ptu" }, { 2.1696f, "qrt" },
    { 11.7696f, "qru" }, { 2.1696f, "qst" }, { 511436.38f, "qtu" }, { 2.1696f, "rsu" }, { 9.6e-5f, "pqru" },
    { 4.4089346f, "pqtu" }, { 9.6e-5f, "prsu" }, { 47.76837f, "prtu" }, { 2.7574272f, "pstu" }, { 47.76837f, "qrtu" },
    { 2.7574272f, "qstu" }, { 0.0004110336f, "pqrtu" }, { 5.5296e-6f, "pqstu" }, { 0.0002082816f, "prstu" },
    { 0.0002082816f, "qrstu" } };
// This is d negated, with p exchanged for q and r for s: 20600·p there is −20600·q here, and
// 12.672·pru becomes −12.672·qsu. n1 and n2 mirror m1 and m2 in the same manner. That is what
// makes boost and cut symmetrical, so a coefficient changed on one side needs its mirror term
// changed too.
constexpr Term n0[] = { { -4.784e8f, "" }, { -600.0f, "p" }, { -20600.0f, "q" }, { -22600.0f, "r" }, { -22600.0f, "s" },
    { -5.3274624e9f, "u" }, { -45926.4f, "pt" }, { -124723.2f, "pu" }, { -1.0f, "qr" }, { -1.0f, "qs" },
    { -45926.4f, "qt" }, { -134323.2f, "qu" }, { -28723.2f, "ru" }, { -497587.2f, "su" }, { -1.0176f, "pqu" },
    { -2.1696f, "prt" }, { -2.1696f, "pst" }, { -11.7696f, "psu" }, { -511436.38f, "ptu" }, { -2.1696f, "qrt" },
    { -1.0176f, "qru" }, { -2.1696f, "qst" }, { -12.672f, "qsu" }, { -511436.38f, "qtu" }, { -2.1696f, "rsu" },
    { -9.6e-5f, "pqsu" }, { -4.4089346f, "pqtu" }, { -2.7574272f, "prtu" }, { -47.76837f, "pstu" },
    { -9.6e-5f, "qrsu" }, { -2.7574272f, "qrtu" }, { -47.76837f, "qstu" }, { -5.5296e-6f, "pqrtu" },
    { -0.0004110336f, "pqstu" }, { -0.0002082816f, "prstu" }, { -0.0002082816f, "qrstu" } };
// With bass and treble both at 50, p = q = r = s = 50000 and the mirrored tables give N0 = −D, N1
// = −M1 and N2 = −M2 apart from rounding. The magnitude is then 1 at every frequency whatever the
// mid knob does to t and u, and the sign of the signal is inverted.
constexpr Term n1[] = { { -9.568e8f, "" }, { -1200.0f, "p" }, { -41200.0f, "q" }, { -45200.0f, "r" },
    { -45200.0f, "s" }, { -2.0f, "qr" }, { -2.0f, "qs" }, { 1022872.75f, "ptu" }, { 1022872.75f, "qtu" },
    { 8.817869f, "pqtu" }, { 5.5148544f, "prtu" }, { 95.53674f, "pstu" }, { 5.5148544f, "qrtu" }, { 95.53674f, "qstu" },
    { 1.10592e-5f, "pqrtu" }, { 0.0008220672f, "pqstu" }, { 0.0004165632f, "prstu" }, { 0.0004165632f, "qrstu" } };
constexpr Term n2[] = { { -4.784e8f, "" }, { -600.0f, "p" }, { -20600.0f, "q" }, { -22600.0f, "r" }, { -22600.0f, "s" },
    { 5.3274624e9f, "u" }, { 45926.4f, "pt" }, { 124723.2f, "pu" }, { -1.0f, "qr" }, { -1.0f, "qs" },
    { 45926.4f, "qt" }, { 134323.2f, "qu" }, { 28723.2f, "ru" }, { 497587.2f, "su" }, { 1.0176f, "pqu" },
    { 2.1696f, "prt" }, { 2.1696f, "pst" }, { 11.7696f, "psu" }, { -511436.38f, "ptu" }, { 2.1696f, "qrt" },
    { 1.0176f, "qru" }, { 2.1696f, "qst" }, { 12.672f, "qsu" }, { -511436.38f, "qtu" }, { 2.1696f, "rsu" },
    { 9.6e-5f, "pqsu" }, { -4.4089346f, "pqtu" }, { -2.7574272f, "prtu" }, { -47.76837f, "pstu" }, { 9.6e-5f, "qrsu" },
    { -2.7574272f, "qrtu" }, { -47.76837f, "qstu" }, { -5.5296e-6f, "pqrtu" }, { -0.0004110336f, "pqstu" },
    { -0.0002082816f, "prstu" }, { -0.0002082816f, "qrstu" } };
// At 0 Hz the terms with t or u cancel within rounding, and r and s count only through their sum,
// so only the bass knob matters there. Bass 100 gives q = 100000 and p = 0: the numerator is about
// −5.92e10, the denominator about 1.12e10, and the gain about 5.29 in magnitude. Bass 0 gives the
// reciprocal.
constexpr Term m1[] = { { 9.568e8f, "" }, { 41200.0f, "p" }, { 1200.0f, "q" }, { 45200.0f, "r" }, { 45200.0f, "s" },
    { 2.0f, "pr" }, { 2.0f, "ps" }, { -1022872.75f, "ptu" }, { -1022872.75f, "qtu" }, { -8.817869f, "pqtu" },
    { -95.53674f, "prtu" }, { -5.5148544f, "pstu" }, { -95.53674f, "qrtu" }, { -5.5148544f, "qstu" },
    { -0.0008220672f, "pqrtu" }, { -1.10592e-5f, "pqstu" }, { -0.0004165632f, "prstu" }, { -0.0004165632f, "qrstu" } };
constexpr Term m2[] = { { 4.784e8f, "" }, { 20600.0f, "p" }, { 600.0f, "q" }, { 22600.0f, "r" }, { 22600.0f, "s" },
    { -5.3274624e9f, "u" }, { 1.0f, "pr" }, { 1.0f, "ps" }, { -45926.4f, "pt" }, { -134323.2f, "pu" },
    { -45926.4f, "qt" }, { -124723.2f, "qu" }, { -497587.2f, "ru" }, { -28723.2f, "su" }, { -1.0176f, "pqu" },
    { -2.1696f, "prt" }, { -12.672f, "pru" }, { -2.1696f, "pst" }, { -1.0176f, "psu" }, { 511436.38f, "ptu" },
    { -2.1696f, "qrt" }, { -11.7696f, "qru" }, { -2.1696f, "qst" }, { 511436.38f, "qtu" }, { -2.1696f, "rsu" },
    { -9.6e-5f, "pqru" }, { 4.4089346f, "pqtu" }, { -9.6e-5f, "prsu" }, { 47.76837f, "prtu" }, { 2.7574272f, "pstu" },
    { 47.76837f, "qrtu" }, { 2.7574272f, "qstu" }, { 0.0004110336f, "pqrtu" }, { 5.5296e-6f, "pqstu" },
    { 0.0002082816f, "prstu" }, { 0.0002082816f, "qrstu" } };
} // namespace bassTreble

// Model 5, "Tilt" (second order, g = 1)
namespace tilt {
constexpr Term d[] = { { 47001.0f, "" }, { 1.0f, "p" }, { 49637.566f, "r" }, { 261701.56f, "s" }, { 1.056096f, "pr" },
    { 5.568096f, "ps" }, { 9.6e-6f, "qr" }, { 4.512096f, "qs" }, { 276381.97f, "rs" }, { 5.880877f, "prs" },
    { 25.123884f, "qrs" } };
// There is no "qs" term here, although n2 has both "qr" and "qs". The balance at 0 Hz holds
// because componentValues gives r and s the same number: 6.6239996 then cancels 5.568 + 1.056. A
// mapping that sets r and s apart would upset it.
constexpr Term n0[] = { { 47000.0f, "" }, { 1.0f, "q" }, { 261696.0f, "r" }, { 49632.0f, "s" }, { 4.512f, "pr" },
    { 6.6239996f, "qr" }, { 276350.97f, "rs" }, { 25.122816f, "prs" }, { 5.879808f, "qrs" } };
// The terms without r and s are twice those of n0, the terms with both are twice those of n0 with
// the sign reversed, and terms with just one of them do not occur.
constexpr Term n1[]
    = { { 94000.0f, "" }, { 2.0f, "q" }, { -552701.94f, "rs" }, { -50.245632f, "prs" }, { -11.759616f, "qrs" } };
constexpr Term n2[] = { { 47000.0f, "" }, { 1.0f, "q" }, { -261696.0f, "r" }, { -49632.0f, "s" }, { -4.512f, "pr" },
    { -5.568f, "qr" }, { -1.056f, "qs" }, { 276350.97f, "rs" }, { 25.122816f, "prs" }, { 5.879808f, "qrs" } };
// Example for bass 100, where p = 100000 and q = 0: at 0 Hz the terms with r or s drop out, the
// numerator is 188000 and the denominator 188000 + 4 + 4·100000 = 588004, so the gain is about
// 0.32.
constexpr Term m1[]
    = { { 94002.0f, "" }, { 2.0f, "p" }, { -552763.94f, "rs" }, { -11.761754f, "prs" }, { -50.24777f, "qrs" } };
constexpr Term m2[] = { { 47001.0f, "" }, { 1.0f, "p" }, { -49637.566f, "r" }, { -261701.56f, "s" },
    { -1.056096f, "pr" }, { -5.568096f, "ps" }, { -9.6e-5f, "qr" }, { -4.512096f, "qs" }, { 276381.97f, "rs" },
    { 5.880877f, "prs" }, { 25.123884f, "qrs" } };
} // namespace tilt

// Model 6, "Scooped Tilt" (second order, g = 2.5)
namespace scoopedTilt {
// In this model s and t decide the signs in the other denominator tables. Terms with exactly one
// of them are negated in m2 and missing from m1; terms with both are unchanged in m2 and doubled
// and negated in m1; the rest are unchanged in m2 and doubled in m1. All coefficients here are
// positive, so D cannot reach zero for knob bytes 0..100.
constexpr Term d[] = { { 3.9e10f, "" }, { 1039000.0f, "p" }, { 1039000.0f, "q" }, { 1000000.0f, "r" }, { 1.0f, "pr" },
    { 3744000.0f, "ps" }, { 3744000.0f, "pt" }, { 1.0f, "qr" }, { 3744000.0f, "qt" }, { 3744000.0f, "rt" },
    { 99.744f, "pqs" }, { 96.0f, "prs" }, { 3.744f, "prt" }, { 3.744f, "qrt" }, { 9.6e-5f, "pqrs" },
    { 359.424f, "pqst" }, { 359.424f, "prst" }, { 0.000359424f, "pqrst" } };
// Every numerator term contains p or q. Bass 0 makes q zero, but the mapping never lets p fall
// below 10000, its value at mid 100, so the numerator does not vanish at any knob setting.
constexpr Term n0[] = { { 1000000.0f, "p" }, { 1000000.0f, "q" }, { 3744000.0f, "ps" }, { 96.0f, "pqs" },
    { 96.0f, "prs" }, { 359.424f, "prst" } };
constexpr Term n1[] = { { 2000000.0f, "p" }, { 2000000.0f, "q" }, { -718.848f, "prst" } };
constexpr Term n2[] = { { 1000000.0f, "p" }, { 1000000.0f, "q" }, { -3744000.0f, "ps" }, { -96.0f, "pqs" },
    { -96.0f, "prs" }, { 359.424f, "prst" } };
// Example at 0 Hz with bass 0 and mid 100, so p = 10000, q = 0 and r = 75000: the numerator sums
// to 4e10 and the denominator to about 5.006e11. With g = 2.5 the gain is about 0.2. The terms
// with s or t cancel there, so the treble knob has no influence on it.
constexpr Term m1[] = { { 7.8e10f, "" }, { 2078000.0f, "p" }, { 2078000.0f, "q" }, { 2000000.0f, "r" }, { 2.0f, "pr" },
    { 2.0f, "qr" }, { -718.848f, "pqst" }, { -718.848f, "prst" }, { -0.000718848f, "pqrst" } };
constexpr Term m2[] = { { 3.9e10f, "" }, { 1039000.0f, "p" }, { 1039000.0f, "q" }, { 1000000.0f, "r" }, { 1.0f, "pr" },
    { -3744000.0f, "ps" }, { -3744000.0f, "pt" }, { 1.0f, "qr" }, { -3744000.0f, "qt" }, { -3744000.0f, "rt" },
    { -99.744f, "pqs" }, { -96.0f, "prs" }, { -3.744f, "prt" }, { -3.744f, "qrt" }, { -9.6e-5f, "pqrs" },
    { 359.424f, "pqst" }, { 359.424f, "prst" }, { 0.000359424f, "pqrst" } };
} // namespace scoopedTilt

} // namespace

ToneStackPolynomials toneFPolynomials(const ComponentValues& v) noexcept
{
    // The order must be p to u, because multiplyFactors turns a letter into an index by its
    // distance from 'p'. This model leaves t and u at 0 and its tables never name them.
    const FactorValues values { v.p, v.q, v.r, v.s, v.t, v.u };
    ToneStackPolynomials x;
    // The namespace decides which model's table is read. All tables share the same names and
    // letters, so a line with another model's namespace would still compile and quietly give a
    // wrong curve.
    x.d = evaluate<toneF::d>(values);
    x.n[0] = evaluate<toneF::n0>(values);
    x.n[1] = evaluate<toneF::n1>(values);
    x.n[2] = evaluate<toneF::n2>(values);
    x.n[3] = evaluate<toneF::n3>(values);
    // Numbering starts at m[1] because D takes the place of M0; m[0] stays 0 and design never
    // reads it.
    x.m[1] = evaluate<toneF::m1>(values);
    x.m[2] = evaluate<toneF::m2>(values);
    x.m[3] = evaluate<toneF::m3>(values);
    return x;
}

ToneStackPolynomials toneMPolynomials(const ComponentValues& v) noexcept
{
    // All of p to t carry values for this model; u stays 0 and is not named by its tables.
    const FactorValues values { v.p, v.q, v.r, v.s, v.t, v.u };
    ToneStackPolynomials x;
    x.d = evaluate<toneM::d>(values);
    x.n[0] = evaluate<toneM::n0>(values);
    x.n[1] = evaluate<toneM::n1>(values);
    x.n[2] = evaluate<toneM::n2>(values);
    x.n[3] = evaluate<toneM::n3>(values);
    x.m[1] = evaluate<toneM::m1>(values);
    x.m[2] = evaluate<toneM::m2>(values);
    x.m[3] = evaluate<toneM::m3>(values);
    return x;
}

ToneStackPolynomials toneVPolynomials(const ComponentValues& v) noexcept
{
    // `spare` is not handed on, so the tables can reach the treble setting only through r.
    const FactorValues values { v.p, v.q, v.r, v.s, v.t, v.u };
    ToneStackPolynomials x;
    x.d = evaluate<toneV::d>(values);
    x.n[0] = evaluate<toneV::n0>(values);
    x.n[1] = evaluate<toneV::n1>(values);
    x.n[2] = evaluate<toneV::n2>(values);
    x.n[3] = evaluate<toneV::n3>(values);
    // The only model that fills n[4] and m[4]; its row in the models table must keep order 4, or
    // design would drop these two from the list.
    x.n[4] = evaluate<toneV::n4>(values);
    x.m[1] = evaluate<toneV::m1>(values);
    x.m[2] = evaluate<toneV::m2>(values);
    x.m[3] = evaluate<toneV::m3>(values);
    x.m[4] = evaluate<toneV::m4>(values);
    return x;
}

ToneStackPolynomials bassTreblePolynomials(const ComponentValues& v) noexcept
{
    // The one model whose tables use all six letters, with the mid knob arriving through t and u.
    const FactorValues values { v.p, v.q, v.r, v.s, v.t, v.u };
    ToneStackPolynomials x;
    x.d = evaluate<bassTreble::d>(values);
    x.n[0] = evaluate<bassTreble::n0>(values);
    x.n[1] = evaluate<bassTreble::n1>(values);
    // Second order ends here: n[3], n[4], m[3] and m[4] keep their zeros, and design with k = 2
    // reads none of them.
    x.n[2] = evaluate<bassTreble::n2>(values);
    x.m[1] = evaluate<bassTreble::m1>(values);
    x.m[2] = evaluate<bassTreble::m2>(values);
    return x;
}

ToneStackPolynomials tiltPolynomials(const ComponentValues& v) noexcept
{
    // The treble knob reaches these tables twice, as r and as s, and the mid knob not at all.
    const FactorValues values { v.p, v.q, v.r, v.s, v.t, v.u };
    ToneStackPolynomials x;
    x.d = evaluate<tilt::d>(values);
    x.n[0] = evaluate<tilt::n0>(values);
    x.n[1] = evaluate<tilt::n1>(values);
    x.n[2] = evaluate<tilt::n2>(values);
    x.m[1] = evaluate<tilt::m1>(values);
    x.m[2] = evaluate<tilt::m2>(values);
    return x;
}

ToneStackPolynomials scoopedTiltPolynomials(const ComponentValues& v) noexcept
{
    // The bass knob arrives as q and r, which always add up to 75000, the mid knob as p, and the
    // treble knob as s and t.
    const FactorValues values { v.p, v.q, v.r, v.s, v.t, v.u };
    ToneStackPolynomials x;
    x.d = evaluate<scoopedTilt::d>(values);
    x.n[0] = evaluate<scoopedTilt::n0>(values);
    x.n[1] = evaluate<scoopedTilt::n1>(values);
    x.n[2] = evaluate<scoopedTilt::n2>(values);
    x.m[1] = evaluate<scoopedTilt::m1>(values);
    x.m[2] = evaluate<scoopedTilt::m2>(values);
    return x;
}

} // namespace calyra::tonestack
