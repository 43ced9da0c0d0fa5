#pragma once

#include "sim/FaultPlan.h"
#include "device/HidapiTransport.h"
#include "sim/SimulatedPedal.h"
#include "device/TracingTransport.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace calyra {

struct TransportOptions {
    bool simulate = false;
    // Faults of the simulated pedal.
    FaultPlan faults;
    // Every report exchanged is traced here when set.
    std::FILE* trace = nullptr;
};

// Chooses and owns the transport the program talks through: the real pedal
// through hidapi, or the simulated pedal.
class PedalTransport {
public:
    // True with `--simulate` among the arguments or CALYRA_PEDAL=sim in the environment.
    static bool simulationRequested(const std::vector<std::string>& arguments);

    explicit PedalTransport(TransportOptions options);

    Transport& transport();
    // The simulated pedal, or null when the real one is used.
    SimulatedPedal* simulator() { return simulated.get(); }

private:
    std::unique_ptr<SimulatedPedal> simulated;
    std::unique_ptr<HidapiTransport> hidapi;
    std::unique_ptr<TracingTransport> tracing;
};

} // namespace calyra
