#pragma once

#include "Pedal.h"
#include "StatusLog.h"

#include <filesystem>

namespace calyra {

// Writes the 64 factory presets from the library file into the pedal.
class FactoryResetFlow {
public:
    FactoryResetFlow(Pedal& pedal, StatusLog& log);

    // The factory preset file comes from `binFolder`; true when all were written.
    bool run(const std::filesystem::path& binFolder);

private:
    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
