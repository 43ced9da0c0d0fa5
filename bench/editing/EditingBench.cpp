// One step of a handle drag as the editor runs it on every mouse move: the
// band's new frequency and gain into the record, the parametric recompute of
// both channels (ten designs, the enabled bands' evaluations, publication)
// and both curve paths at the plotter's 542 x 256.

#include "editing/EditingModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace calyra;

// All ten bands enabled, a mix of the five designs.
PresetRecord benchRecord(bool linked)
{
    PresetRecord r = PresetRecord::withDefaults();
    r.setChannelsLinked(linked);
    const std::uint16_t freqs[2][5] = { { 40, 120, 800, 5000, 16000 }, { 60, 200, 1500, 7000, 12000 } };
    for (const Channel channel : Channel::all()) {
        for (const Band band : Band::all()) {
            const unsigned c = channel.index();
            const unsigned b = band.index();
            r.setBandType(channel, band, b);
            r.setPeqFrequency(channel, band, freqs[c][b]);
            r.setPeqGain(channel, band, static_cast<std::uint8_t>(40 + 20 * b + 5 * c));
            r.setPeqQ(channel, band, static_cast<std::uint8_t>(10 + 12 * b));
        }
    }
    return r;
}

void dragSteps(benchmark::State& state, bool linked)
{
    auto model = std::make_unique<EditingModel>();
    model->record().loadRecord(benchRecord(linked));
    if (!linked)
        model->channels().setEditChannel(1);
    const int pw = model->curves().plotMapping().plotWidth();
    const int ph = model->curves().plotMapping().plotHeight();
    model->record().beginGesture();
    int step = 0;
    for (auto _ : state) {
        // A pointer sweeping the plot: every step a new frequency and gain.
        const int x = (step * 7) % (pw + 1);
        const int y = (step * 3) % (ph + 1);
        model->bands().moveHandle(2, x, y);
        benchmark::DoNotOptimize(model->curves().curvePath(EqKind::parametric, Channel::left).getBounds());
        ++step;
    }
    model->record().endGesture();
}

void BM_HandleDragStepIndependent(benchmark::State& state)
{
    dragSteps(state, false);
}
void BM_HandleDragStepLinked(benchmark::State& state)
{
    dragSteps(state, true);
}

BENCHMARK(BM_HandleDragStepIndependent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandleDragStepLinked)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
