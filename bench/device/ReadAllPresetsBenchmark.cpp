/*
 * Measures reading all presets through PedalLink from a simulated pedal, under two timings. The
 * immediate one shows the cost of the code itself, and the frame clock one compares elapsed time
 * with the least the bus model allows. Both set up a PresetReader outside the timed loop and call
 * readAll once per iteration, where a result of 0 ends the run with an error.
 */
#include "device/DiagnosticSink.h"
#include "device/PedalLink.h"
#include "device/PresetTransfer.h"
#include "sim/SimulatedPedal.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace calyra {
namespace {

class DiscardedDiagnostics final : public DiagnosticSink {
public:
    void write(const char*) override { }
};

// Reading all presets is 192 exchanges; each is a request and its reply.
constexpr int reportsPerExchange = 2;

// Member order matters: link is constructed from pedal and diagnostics, so both have to be
// declared before it. Destruction then runs the other way round, link first.
struct PresetReader {
    explicit PresetReader(SimulatedPedal::Timing timing)
        : pedal(optionsFor(timing))
        , link(pedal, diagnostics)
    {
        link.initialise();
        link.openDevice();
    }

    static SimulatedPedal::Options optionsFor(SimulatedPedal::Timing timing)
    {
        SimulatedPedal::Options options;
        options.timing = timing;
        options.recordTraffic = false;
        return options;
    }

    // The exchanges of one read of all presets; 0 when the read failed.
    long readAll()
    {
        // The count is taken as a difference, so requests made while opening the device, or by
        // earlier reads, are left out.
        const long before = pedal.requestCount();
        if (PresetTransfer(link).readAllPresets(image) != Status::ok)
            return 0;
        return pedal.requestCount() - before;
    }

    DiscardedDiagnostics diagnostics;
    SimulatedPedal pedal;
    PedalLink link;
    ReadAllImage image {};
};

void ReadAllPresetsImmediate(benchmark::State& state)
{
    PresetReader reader(SimulatedPedal::Timing::immediate);
    long exchanges = 0;
    for (auto _ : state) {
        const long done = reader.readAll();
        if (done == 0) {
            state.SkipWithError("reading all presets failed");
            break;
        }
        exchanges += done;
        benchmark::DoNotOptimize(reader.image.data());
    }
    // The total over all iterations is divided by the measured time, which is wall-clock time
    // because of UseRealTime below.
    state.counters["exchanges_per_second"]
        = benchmark::Counter(static_cast<double>(exchanges), benchmark::Counter::kIsRate);
    state.counters["us_per_exchange"]
        = benchmark::Counter(static_cast<double>(exchanges), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ReadAllPresetsImmediate)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Elapsed time against the bus model's minimum: every report waits for the
// next 1 ms frame, so a read of all presets can take no less than one
// millisecond per report exchanged.
void ReadAllPresetsFrameClock(benchmark::State& state)
{
    PresetReader reader(SimulatedPedal::Timing::frameClock);
    double elapsedSeconds = 0;
    double minimumSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long exchanges = reader.readAll();
        // The clock is read before the result is checked, so the bookkeeping below stays out of
        // the measured time.
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (exchanges == 0) {
            state.SkipWithError("reading all presets failed");
            break;
        }
        // UseManualTime takes its timing from this call, so each completed iteration has to make
        // it.
        state.SetIterationTime(elapsed.count());
        elapsedSeconds += elapsed.count();
        // With 192 exchanges this adds 192 * 2 * 1 ms = 0.384 s per read. Ten reads taking 4.032 s
        // in total would give a ratio of 1.05.
        minimumSeconds += static_cast<double>(exchanges * reportsPerExchange) * 1e-3;
    }
    // The minimum is still zero when the very first read fails, and the test avoids dividing by
    // it.
    state.counters["ratio_to_model_minimum"] = minimumSeconds > 0 ? elapsedSeconds / minimumSeconds : 0.0;
    state.counters["model_minimum_ms"]
        = benchmark::Counter(minimumSeconds * 1e3 / static_cast<double>(state.iterations()));
}
BENCHMARK(ReadAllPresetsFrameClock)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace calyra
