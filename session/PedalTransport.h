#pragma once

#include "device/HidapiTransport.h"
#include "device/StoppingTransport.h"
#include "device/TracingTransport.h"
#include "filepedal/BackupFilePedal.h"
#include "result/Expected.h"
#include "sim/FaultPlan.h"
#include "sim/SimulatedPedalBus.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace calyra {

struct TransportOptions {
    bool simulate = false;
    // Faults of the simulated pedal.
    FaultPlan faults;
    // Further simulated pedals beside it, each with its serial number and
    // the mode it starts in.
    std::vector<SimulatedPedal::Options> moreSimulatedPedals;
    // Every report exchanged is traced here when set.
    std::FILE* trace = nullptr;
    // A backup file in the pedal's place (--backup-file).
    std::optional<std::filesystem::path> backupFile;
    // Only read it: taken without its lock, while another program may change it.
    bool backupFileOnlyRead = false;
    // When set, no exchange begins once it answers true (Ctrl+C).
    bool (*stopRequested)() = nullptr;
};

// Chooses and owns the transport the program talks through: the real pedal
// through hidapi, the simulated pedal, or a backup file standing in for it.
class PedalTransport {
public:
    // True with `--simulate` among the arguments or CALYRA_PEDAL=sim in the environment.
    static bool simulationRequested(const std::vector<std::string>& arguments);

    // The transport the options choose, or the backup file's refusal
    // (Status::badFile when it is not a backup, Status::inUse while another
    // program has it open); the file is then left as it was.
    static Expected<std::unique_ptr<PedalTransport>> open(TransportOptions options);

    Transport& transport();
    // The backup file in the pedal's place, or null.
    BackupFilePedal* backupFile() { return filePedal.get(); }

private:
    PedalTransport() = default;

    Transport& untraced();
    Transport& traced();

    std::unique_ptr<SimulatedPedalBus> simulated;
    std::unique_ptr<BackupFilePedal> filePedal;
    std::unique_ptr<HidapiTransport> hidapi;
    std::unique_ptr<TracingTransport> tracing;
    std::unique_ptr<StoppingTransport> stopping;
};

} // namespace calyra
