// The parametric recompute against JUCE's own IIR
// magnitude evaluation on the same ten biquads and the same 600 frequencies,
// and a simple-EQ recompute for each of the six tone-stack models.

#include "eq/CurvePath.h"
#include "eq/ParametricEq.h"
#include "eq/SimpleEq.h"
#include "eq/VintageEq.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace calyra;

constexpr int plotWidth = 618; // a plot area of 600 x 300 pixels
constexpr int plotHeight = 318;

// All ten bands enabled, a mix of the five designs, channels independent.
PresetRecord benchRecord()
{
    PresetRecord r = PresetRecord::withDefaults();
    r.setChannelsLinked(false);
    const unsigned types[5] = { 0, 1, 2, 3, 4 };
    const std::uint16_t freqs[2][5] = { { 40, 120, 800, 5000, 16000 }, { 60, 200, 1500, 7000, 12000 } };
    for (const Channel channel : Channel::all()) {
        for (const Band band : Band::all()) {
            const unsigned c = channel.index();
            const unsigned b = band.index();
            r.setBandType(channel, band, types[b]);
            r.setPeqFrequency(channel, band, freqs[c][b]);
            r.setPeqGain(channel, band, static_cast<std::uint8_t>(40 + 20 * b + 5 * c));
            r.setPeqQ(channel, band, static_cast<std::uint8_t>(10 + 12 * b));
        }
    }
    return r;
}

struct ParametricState {
    PresetRecord record = benchRecord();
    PublishedResponses shared;
    ParametricEq eq;
    juce::Path paths[2];
    CurveScratch scratch;

    ParametricState()
    {
        eq.initialDesign(record);
        for (auto& p : paths)
            prepareCurvePath(p);
        eq.computeCurves(record, shared);
    }
};

// Ours: ten designs, the evaluations of the enabled bands (6000), the
// products, publication and both curve paths: the whole parametric recompute.
void BM_ParametricRecompute(benchmark::State& state)
{
    auto s = std::make_unique<ParametricState>();
    std::uint8_t gain = 0;
    for (auto _ : state) {
        s->record.setPeqGain(Channel::left, Band::at<2>(), gain++ % 151); // a knob movement
        s->eq.computeCurves(s->record, s->shared);
        for (const Channel channel : Channel::all())
            buildCurvePath(
                s->eq.display(channel), s->eq.grid(), s->paths[channel.index()], plotWidth, plotHeight, s->scratch);
        benchmark::DoNotOptimize(s->paths[0].getBounds());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10 * static_cast<std::int64_t>(GRID_SIZE));
}
BENCHMARK(BM_ParametricRecompute);

// Ours, the evaluations alone: the ten lists over the grid, multiplied up.
void BM_ParametricEvaluationsOnly(benchmark::State& state)
{
    auto s = std::make_unique<ParametricState>();
    Magnitudes running;
    for (auto _ : state) {
        for (const Channel channel : Channel::all()) {
            running.fill(1.0);
            for (const Band band : Band::all())
                s->eq.grid().multiplyBy(s->eq.list(channel, band), running);
            benchmark::DoNotOptimize(running.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10 * static_cast<std::int64_t>(GRID_SIZE));
}
BENCHMARK(BM_ParametricEvaluationsOnly);

// JUCE: the same ten biquads (as IIR::Coefficients<float>) on the same 600
// frequencies with getMagnitudeForFrequencyArray; no designs, no products,
// no paths.
void BM_JuceGetMagnitudeForFrequencyArray(benchmark::State& state)
{
    auto s = std::make_unique<ParametricState>();
    std::vector<juce::dsp::IIR::Coefficients<float>::Ptr> coefficients;
    for (const Channel channel : Channel::all()) {
        for (const Band band : Band::all()) {
            const CoefficientList& l = s->eq.list(channel, band);
            coefficients.push_back(new juce::dsp::IIR::Coefficients<float>(l[0], l[1], l[2], 1.0f, l[3], l[4]));
        }
    }
    const double* frequencies = s->eq.grid().frequencyArray().data();
    std::vector<double> magnitudes(GRID_SIZE);
    for (auto _ : state) {
        for (auto& k : coefficients) {
            k->getMagnitudeForFrequencyArray(frequencies, magnitudes.data(), GRID_SIZE, SAMPLE_RATE);
            benchmark::DoNotOptimize(magnitudes.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10 * static_cast<std::int64_t>(GRID_SIZE));
}
BENCHMARK(BM_JuceGetMagnitudeForFrequencyArray);

// The simple plotter's recompute after a knob movement, per model: the
// model's component values and list for the edited channel, the evaluation
// of both channels' lists, publication and both curve paths.
void BM_SimpleRecompute(benchmark::State& state)
{
    const auto model = static_cast<unsigned>(state.range(0));
    PresetRecord record = PresetRecord::withDefaults();
    record.setSimpleType(model);
    auto shared = std::make_unique<PublishedResponses>();
    auto eq = std::make_unique<SimpleEq>();
    eq->initialDesign(record);
    juce::Path paths[2];
    for (auto& p : paths)
        prepareCurvePath(p);
    CurveScratch scratch;
    std::uint8_t knob = 0;
    for (auto _ : state) {
        record.setSimpleKnob(Channel::left, SimpleKnob::bass, knob++ % 101);
        eq->knobChanged(record, Channel::left);
        eq->computeCurves(record, *shared);
        for (const Channel channel : Channel::all())
            buildCurvePath(eq->display(channel), eq->grid(), paths[channel.index()], plotWidth, plotHeight, scratch);
        benchmark::DoNotOptimize(paths[0].getBounds());
        benchmark::ClobberMemory();
    }
    state.SetLabel("model " + std::to_string(model));
}
BENCHMARK(BM_SimpleRecompute)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Arg(6);

// The vintage plotter's recompute: six sections designed and evaluated, two paths.
void BM_VintageRecompute(benchmark::State& state)
{
    PresetRecord record = PresetRecord::withDefaults();
    auto shared = std::make_unique<PublishedResponses>();
    auto eq = std::make_unique<VintageEq>();
    eq->initialDesign(record);
    juce::Path paths[2];
    CurveScratch scratch;
    std::uint8_t gain = 0;
    for (auto _ : state) {
        record.setVintageGain(Channel::left, VintageSection::low, gain++ % 151);
        eq->computeCurves(record, *shared);
        for (const Channel channel : Channel::all())
            buildCurvePath(eq->display(channel), eq->grid(), paths[channel.index()], plotWidth, plotHeight, scratch);
        benchmark::DoNotOptimize(paths[0].getBounds());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VintageRecompute);

} // namespace

BENCHMARK_MAIN();
