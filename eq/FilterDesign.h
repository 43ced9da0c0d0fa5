#pragma once

#include "eq/CoefficientList.h"
#include "eq/PresetRecord.h"

namespace calyra {

// Bilinear-transform biquads of the Audio EQ Cookbook family.
// Each design overwrites `out` with five values b0, b1, b2, a1, a2 (divided by
// a0). Gain in dB, the linear factor and Q are single precision; angles,
// trigonometric values and coefficient arithmetic are double precision; each
// coefficient is rounded to single precision when stored.

constexpr double SAMPLE_RATE = 48000.0;

// Frequency f in whole hertz as stored in the record. The pass filters ignore
// any gain; the shelves and the peak treat frequencies under 2 Hz as 2 Hz.
void designHighPass(unsigned frequency, float q, CoefficientList& out, double sampleRate = SAMPLE_RATE);
void designLowPass(unsigned frequency, float q, CoefficientList& out, double sampleRate = SAMPLE_RATE);
void designPeak(unsigned frequency, float gainDb, float q, CoefficientList& out, double sampleRate = SAMPLE_RATE);
void designLowShelf(unsigned frequency, float gainDb, float q, CoefficientList& out, double sampleRate = SAMPLE_RATE);
void designHighShelf(unsigned frequency, float gainDb, float q, CoefficientList& out, double sampleRate = SAMPLE_RATE);

// The cookbook's A = 10^(G/40), computed in two steps: V = 10^(0.05·G) in
// single precision (0 when G ≤ −100), A = max(√V, 0).
float shelfPeakAmplitude(float gainDb) noexcept;

// Designs band b of channel c from the record with the design of `type`
// (a PresetRecord::BandType code).
// Types 5..7 have no design: `out` keeps its previous values and the result
// is false; otherwise the result is true.
bool designBand(unsigned type, const PresetRecord& record, Channel channel, Band band, CoefficientList& out,
    double sampleRate = SAMPLE_RATE);

// A peaking design for vintage section k (0 low, 1 mid, 2 high) of channel c:
// frequency vintageFrequency[c][k], gain from vintageGain[c][k], Q from the Q
// byte of parametric band k+1 of the same channel.
void designVintageSection(const PresetRecord& record, Channel channel, VintageSection section, CoefficientList& out,
    double sampleRate = SAMPLE_RATE);

} // namespace calyra
