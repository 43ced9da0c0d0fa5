/*
 * Builds either the simulated pedal or the hidapi transport, never both, and optionally puts a
 * tracing layer in front. transport() hands out the outermost layer.
 */
#include "flows/PedalTransport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace calyra {

bool PedalTransport::simulationRequested(const std::vector<std::string>& arguments)
{
    // getenv gives null for an unset variable, which strcmp must not receive. Any value other than
    // "sim" leaves the decision to the arguments.
    const char* pedalChoice = std::getenv("CALYRA_PEDAL");
    if (pedalChoice != nullptr && std::strcmp(pedalChoice, "sim") == 0)
        return true;
    return std::find(arguments.begin(), arguments.end(), "--simulate") != arguments.end();
}

PedalTransport::PedalTransport(TransportOptions options)
{
    if (options.simulate) {
        SimulatedPedal::Options pedalOptions;
        pedalOptions.timing = SimulatedPedal::Timing::frameClock;
        pedalOptions.faults = std::move(options.faults);
        pedalOptions.recordTraffic = false;
        simulated = std::make_unique<SimulatedPedal>(std::move(pedalOptions));
    } else {
        hidapi = std::make_unique<HidapiTransport>();
    }
    // The tracer refers to the transport beneath it. It is declared last in the class and so
    // destroyed first, before that transport goes.
    if (options.trace != nullptr)
        tracing = std::make_unique<TracingTransport>(simulated ? static_cast<Transport&>(*simulated) : *hidapi,
            options.trace);
}

Transport& PedalTransport::transport()
{
    if (tracing)
        return *tracing;
    if (simulated)
        return *simulated;
    return *hidapi;
}

} // namespace calyra
