#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"
#include "result/Outcome.h"

#include <filesystem>

namespace calyra {

// Writes the factory presets from the library file into the pedal.
class FactoryResetFlow {
public:
    FactoryResetFlow(Pedal& pedal, StatusLog& log);

    // The factory preset file comes from `binFolder`. ok; badFile when that
    // file cannot be read (nothing sent); transportFailure or dataError from
    // writing the presets.
    Outcome run(const std::filesystem::path& binFolder);

private:
    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
