#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"

#include <filesystem>

namespace calyra {

// Writes the 64 factory presets from the library file into the pedal.
class FactoryResetFlow {
public:
    enum class Outcome { completed, fileMissing, linkFailed, dataError };

    FactoryResetFlow(Pedal& pedal, StatusLog& log);

    // The factory preset file comes from `binFolder`.
    Outcome run(const std::filesystem::path& binFolder);

private:
    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
