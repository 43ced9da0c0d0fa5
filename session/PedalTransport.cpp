/*
 * Builds the transport from the options as a stack and hands out its top. At the bottom sits one
 * source: a backup file, simulated pedals or hidapi. Tracing and stopping are optional layers over
 * it, and each accessor falls through to the layer below when its own is absent. The returned
 * references belong to the PedalTransport and last no longer than it does.
 */
#include "session/PedalTransport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace calyra {

bool PedalTransport::simulationRequested(const std::vector<std::string>& arguments)
{
    const char* pedalChoice = std::getenv("CALYRA_PEDAL");
    // Only the exact value "sim" counts; any other value leaves the decision to the arguments.
    if (pedalChoice != nullptr && std::strcmp(pedalChoice, "sim") == 0)
        return true;
    return std::find(arguments.begin(), arguments.end(), "--simulate") != arguments.end();
}

Expected<std::unique_ptr<PedalTransport>> PedalTransport::open(TransportOptions options)
{
    std::unique_ptr<PedalTransport> chosen(new PedalTransport());
    // A backup file takes precedence over simulation when both are set.
    if (options.backupFile) {
        Expected<std::unique_ptr<BackupFilePedal>> file = BackupFilePedal::openFile(*options.backupFile,
            options.backupFileOnlyRead ? BackupFilePedal::Access::readingOnly : BackupFilePedal::Access::changes);
        if (!file.succeeded())
            return file.outcome();
        chosen->filePedal = std::move(file).value();
    } else if (options.simulate) {
        SimulatedPedal::Options pedalOptions;
        pedalOptions.timing = SimulatedPedal::Timing::frameClock;
        pedalOptions.faults = std::move(options.faults);
        pedalOptions.recordTraffic = false;
        chosen->simulated = std::make_unique<SimulatedPedalBus>();
        chosen->simulated->attach(std::move(pedalOptions));
        // Each further pedal brings its own options, but its timing and traffic recording are
        // overwritten to match the first.
        for (SimulatedPedal::Options& another : options.moreSimulatedPedals) {
            another.timing = SimulatedPedal::Timing::frameClock;
            another.recordTraffic = false;
            chosen->simulated->attach(std::move(another));
        }
    } else {
        chosen->hidapi = std::make_unique<HidapiTransport>();
    }
    // Tracing must be built before stopping, which wraps whatever traced() returns at that moment.
    // With both set, a request passes stopping, then tracing, then the source.
    if (options.trace != nullptr)
        chosen->tracing = std::make_unique<TracingTransport>(chosen->untraced(), options.trace);
    // Outermost, so that a refused request never shows in the trace.
    if (options.stopRequested != nullptr)
        chosen->stopping = std::make_unique<StoppingTransport>(chosen->traced(), options.stopRequested);
    return chosen;
}

Transport& PedalTransport::transport()
{
    return stopping ? static_cast<Transport&>(*stopping) : traced();
}

Transport& PedalTransport::traced()
{
    return tracing ? static_cast<Transport&>(*tracing) : untraced();
}

Transport& PedalTransport::untraced()
{
    if (filePedal)
        return *filePedal;
    if (simulated)
        return *simulated;
    // Relies on open() having created hidapi whenever it created neither of the other two.
    return *hidapi;
}

} // namespace calyra
