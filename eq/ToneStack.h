#pragma once

#include "eq/CoefficientList.h"

#include <cstddef>

namespace calyra {

// The six tone-stack models of the simple EQ, as closed-form
// digital filters at 48000 Hz. Model codes follow bits 16-18 of modeWord:
// 0 "Tone F", 1 "Tone M", 2 "Tone V", 3 "Bass Treble", 5 "Tilt",
// 6 "Scooped Tilt"; 4 ("Wah") and 7 have no model.
namespace tonestack {

constexpr unsigned modelCount = 7; // codes 0..6, 4 unused

// The eight single-precision component values one model keeps per channel;
// each model uses some of them under the names p, q, r, s, t, u.
// `spare` holds the value "Tone V" keeps without using it (270000 − r).
struct ComponentValues {
    float p = 0.0f, q = 0.0f, r = 0.0f, s = 0.0f, t = 0.0f, u = 0.0f, spare = 0.0f, unused = 0.0f;
};

// The polynomials of one model at given component values: D, N0..Nk, M1..Mk
// (m[0] is not used).
struct ToneStackPolynomials {
    float d = 0.0f;
    float n[5] = {};
    float m[5] = {};
};

// True for codes 0, 1, 2, 3, 5, 6.
bool hasModel(unsigned model) noexcept;

// The component-value mapping of a model from the three knob bytes
// B = simpleBass, Md = simpleMid, T = simpleTreble (0..100), single precision.
// Codes without a model return all zeros.
ComponentValues componentValues(unsigned model, unsigned bass, unsigned mid, unsigned treble) noexcept;

// The polynomials of each model (ToneStackPolynomials.cpp, a table of terms each).
ToneStackPolynomials toneFPolynomials(const ComponentValues& v) noexcept;
ToneStackPolynomials toneMPolynomials(const ComponentValues& v) noexcept;
ToneStackPolynomials toneVPolynomials(const ComponentValues& v) noexcept;
ToneStackPolynomials bassTreblePolynomials(const ComponentValues& v) noexcept;
ToneStackPolynomials tiltPolynomials(const ComponentValues& v) noexcept;
ToneStackPolynomials scoopedTiltPolynomials(const ComponentValues& v) noexcept;

// The normalised list of a model: b_i = g·N_i/D for i = 0..k, then
// a_i = M_i/D for i = 1..k, in single precision. For a code without a
// model `out` is left unchanged and the result is false.
bool design(unsigned model, const ComponentValues& values, CoefficientList& out) noexcept;

} // namespace tonestack
} // namespace calyra
