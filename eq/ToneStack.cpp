/*
 * Turns three knob bytes into the coefficient list of one tone-stack model. componentValues maps
 * the bytes to component values; design hands those to the polynomial function in the model's
 * table row, applies the gain and divides by D. The model code picks the switch case in the first
 * step and the row in the second, so both must give a code the same meaning.
 */
#include "eq/ToneStack.h"

namespace calyra::tonestack {

namespace {

// The filter order k and the output gain g of each model.
struct ModelInfo {
    unsigned order;
    float gain;
    ToneStackPolynomials (*polynomials)(const ComponentValues&) noexcept;
};

// Indexed directly by model code, so the row order is fixed and code 4 needs its placeholder.
const ModelInfo models[modelCount] = {
    { 3, 7.0f, &toneFPolynomials },
    { 3, 2.2f, &toneMPolynomials },
    { 4, 6.3f, &toneVPolynomials },
    { 2, 1.0f, &bassTreblePolynomials },
    { 0, 0.0f, nullptr }, // 4: "Wah", no model
    { 2, 1.0f, &tiltPolynomials },
    { 2, 2.5f, &scoopedTiltPolynomials },
};

} // namespace

bool hasModel(unsigned model) noexcept
{
    // The range test comes first, so a code such as 7 never indexes the table.
    return model < modelCount && models[model].polynomials != nullptr;
}

ComponentValues componentValues(unsigned model, unsigned bassByte, unsigned midByte, unsigned trebleByte) noexcept
{
    const float B = static_cast<float>(bassByte);
    const float Md = static_cast<float>(midByte);
    const float T = static_cast<float>(trebleByte);
    ComponentValues v;
    switch (model) {
    case 0: { // "Tone F"
        const float b = B / 100.0f;
        const float t = T / 100.0f;
        // Squared taper: bass 50 gives p = 62500, a quarter of the full 250000.
        v.p = 250000.0f * (b * b);
        v.q = 10000.0f * (Md / 100.0f);
        v.s = 250000.0f * (t * t);
        v.r = 250000.0f - v.s;
        break;
    }
    case 1: { // "Tone M"
        const float b = B / 100.0f;
        v.p = 1000000.0f * (b * b);
        v.r = 250.0f * Md;
        v.q = 25000.0f - 250.0f * Md;
        v.t = 2200.0f * T;
        v.s = 220000.0f - 2200.0f * T;
        break;
    }
    case 2: { // "Tone V"
        const float b = B / 100.0f;
        const float m = Md / 100.0f;
        const float t = T / 100.0f;
        v.p = 312000.0f * (b * b * b);
        v.q = 250000.0f * (m * m * m);
        v.r = 270000.0f * (t * t);
        v.spare = 270000.0f - v.r; // kept, used by no formula
        break;
    }
    case 3: { // "Bass Treble"
        v.q = 1000.0f * B;
        v.p = 100000.0f - 1000.0f * B;
        v.s = 1000.0f * T;
        v.r = 100000.0f - 1000.0f * T;
        // Mid 100 makes g 0 and leaves t = 15.6 and u = 0.187; mid 0 gives 70.5 and 0.84.
        const float g = (100.0f - Md) / 100.0f;
        v.t = 54.9f * (g * g) + 15.6f;
        v.u = 0.653f * (g * g) + 0.187f;
        break;
    }
    case 5: { // "Tilt"
        v.p = 1000.0f * B;
        v.q = 100000.0f - 1000.0f * B;
        const float l = (100.0f - T) / 100.0f;
        const float j = 9.34f * (l * l) + 1.86f;
        v.r = j;
        v.s = j;
        break;
    }
    case 6: { // "Scooped Tilt"
        v.p = 10000.0f + 54000.0f * (1.0f - Md / 100.0f);
        v.q = 750.0f * B;
        v.r = 75000.0f - 750.0f * B;
        const float l = (100.0f - T) / 100.0f;
        v.s = 2.0f + 10.0f * (l * l);
        v.t = 5.0f + 25.0f * (l * l);
        break;
    }
    default:
        break;
    }
    return v;
}

bool design(unsigned model, const ComponentValues& values, CoefficientList& out) noexcept
{
    if (!hasModel(model))
        return false;
    const ModelInfo& info = models[model];
    const ToneStackPolynomials x = info.polynomials(values);
    const unsigned k = info.order;
    out.resize(2 * k + 1);
    for (unsigned i = 0; i <= k; ++i)
        out[i] = info.gain * x.n[i] / x.d;
    // The a values start at index k + 1 with no entry for a0, which the division by D makes 1:
    // order 3 puts b0..b3 at 0..3 and a1..a3 at 4..6.
    for (unsigned i = 1; i <= k; ++i)
        out[k + i] = x.m[i] / x.d;
    return true;
}

} // namespace calyra::tonestack
