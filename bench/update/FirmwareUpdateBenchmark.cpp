/*
 * Times one complete firmware update against a simulated pedal and compares it with the shortest
 * time the frame model allows. A synthetic package is written to the temporary folder, then each
 * iteration builds a new simulator and drives the flows in the order they depend on: identify the
 * application, request the bootloader, wait, identify the bootloader, open the package, program
 * it, wait, and identify the application again. The simulator's traffic count, read after the
 * clock stops, gives the minimum.
 */
#include "device/Pedal.h"
#include "flows/ConnectionFlow.h"
#include "flows/FirmwareUpdateFlow.h"
#include "flows/PackageOpenFlow.h"
#include "flows/RebootWaits.h"
#include "report/FlowReporter.h"
#include "report/SystemLogClock.h"
#include "sim/SimulatedPedal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

namespace calyra {
namespace {

// One object serves as both the pedal's diagnostic sink and the log's reporter, and drops what it
// is given, so showing messages adds nothing to the time.
class Silent final : public DiagnosticSink, public FlowReporter {
public:
    void write(const char*) override { }
    void appendLog(const std::string&) override { }
    void showInformation(const std::string&) override { }
    void showMessage(const std::string&, const std::string&) override { }
};

// Lowest byte first: 256 KiB is 0x00040000 and goes in as 00 00 04 00.
void append32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendPattern(std::vector<std::uint8_t>& bytes, std::size_t count, unsigned seed)
{
    // The cast keeps the low byte. Since i * 31 alone repeats every 256 bytes, i / 509 shifts the
    // sequence by one more at every 509th byte. With seed 1 the first bytes are 1, 32 and 63.
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 31 + seed + i / 509));
}

// A package with a 256 KiB MCU image, a 64 KiB DSP bootloader and a 192 KiB
// DSP firmware (in two parts).
std::filesystem::path writePackage()
{
    constexpr std::uint32_t mcuBytes = 256 * 1024;
    constexpr std::uint32_t bootloaderBytes = 64 * 1024;
    constexpr std::uint32_t firmwareBytes1 = 128 * 1024;
    constexpr std::uint32_t firmwareBytes2 = 64 * 1024;
    const std::string header = "ORBELWORKS_VELMORA\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.push_back(0x10);
    bytes.push_back(0x03);
    bytes.push_back('0');
    bytes.push_back('\n');
    // The sizes stand in the same order as the blocks appended below, so both must change
    // together.
    for (std::uint32_t size : { mcuBytes, bootloaderBytes, firmwareBytes1, firmwareBytes2 })
        append32(bytes, size);
    appendPattern(bytes, mcuBytes, 1);
    appendPattern(bytes, bootloaderBytes, 2);
    // One call covers both firmware parts, so the pattern runs on across their border instead of
    // starting again.
    appendPattern(bytes, firmwareBytes1 + firmwareBytes2, 3);

    const auto path = std::filesystem::temp_directory_path() / "calyra-bench-package.fdt";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

std::size_t reportsExchanged(const SimulatedPedal& pedal)
{
    return pedal.traffic().size();
}

// The whole update as the program runs it: the bootloader request and the
// 3000 ms wait, the update itself, the 2500 ms wait and the reconnection.
// The model's minimum is one 1 ms frame per report plus those two waits.
void FullFirmwareUpdateFrameClock(benchmark::State& state)
{
    const auto package = writePackage();
    double elapsedSeconds = 0;
    double minimumSeconds = 0;
    for (auto _ : state) {
        SimulatedPedal::Options options;
        options.timing = SimulatedPedal::Timing::frameClock;
        SimulatedPedal simulator(std::move(options));
        Silent silent;
        SystemLogClock clock;
        StatusLog log(silent, clock);
        Pedal pedal(simulator, silent);
        ConnectionFlow connection(pedal, log);
        FirmwareUpdateFlow update(pedal, log);

        const auto start = std::chrono::steady_clock::now();
        connection.identify(expectApplication);
        update.requestBootloader();
        std::this_thread::sleep_for(std::chrono::milliseconds(bootloaderRestartWaitMs));
        connection.identify(expectBootloader);
        Expected<PackageHeader> opened = PackageOpenFlow(pedal, log).open(package, browsedPackage);
        const bool updated = update.updateFirmware(package, opened->info).succeeded();
        std::this_thread::sleep_for(std::chrono::milliseconds(updateRestartWaitMs));
        const bool backInApplication
            = connection.identify(expectApplication).kind == ConnectionOutcome::Kind::application;
        const auto end = std::chrono::steady_clock::now();

        if (!updated || !backInApplication) {
            state.SkipWithError("the update did not complete");
            break;
        }
        elapsedSeconds += std::chrono::duration<double>(end - start).count();
        // With 10,000 reports the minimum is 10 s of frames plus (3000 + 2500) / 1000 = 5.5 s of
        // waits, 15.5 s together.
        minimumSeconds += static_cast<double>(reportsExchanged(simulator)) * 0.001
            + (bootloaderRestartWaitMs + updateRestartWaitMs) / 1000.0;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::filesystem::remove(package);
    state.counters["model_minimum_s"] = minimumSeconds / static_cast<double>(state.iterations());
    state.counters["elapsed_over_minimum"] = elapsedSeconds / minimumSeconds;
}
// UseManualTime reports what SetIterationTime was given, which leaves out building the simulator
// and the flows. A single iteration already sleeps for 5.5 s.
BENCHMARK(FullFirmwareUpdateFrameClock)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace calyra
