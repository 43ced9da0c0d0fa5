#pragma once

#include "device/Pedal.h"
#include "flows/StatusLog.h"

#include <filesystem>

namespace calyra {

// Rewrites the libraries in the pedal's external flash while it runs its
// bootloader: the display bitmaps, the EQ prototypes and the factory data, in
// three phases. A failed first or second phase is reported and the next one
// still runs; only a successful third phase completes the update.
class LibraryUpdateFlow {
public:
    LibraryUpdateFlow(Pedal& pedal, StatusLog& log);

    // Library files come from `binFolder`.
    bool run(const std::filesystem::path& binFolder);

private:
    void writeBitmaps();
    void writePrototypes(const std::filesystem::path& binFolder);
    bool writeFactoryData(const std::filesystem::path& binFolder);
    void reportMissingLibraryFile();

    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
