#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"
#include "result/Outcome.h"

#include <filesystem>

namespace calyra {

// Rewrites the libraries in the pedal's external flash while it runs its
// bootloader: the display bitmaps, the EQ prototypes and the factory data, in
// three phases. Both library files are checked before anything is sent. A
// failed phase is reported and the next one still runs; the update is
// complete only when all three phases succeeded, and a failed update's
// outcome is its first failed phase and step ("phase 1: write").
class LibraryUpdateFlow {
public:
    LibraryUpdateFlow(Pedal& pedal, StatusLog& log);

    // Library files come from `binFolder`.
    Outcome run(const std::filesystem::path& binFolder);

private:
    Outcome writeBitmaps();
    Outcome writePrototypes(const std::filesystem::path& binFolder);
    Outcome writeFactoryData(const std::filesystem::path& binFolder);
    // A library file that went missing after the check: told, and a bad file.
    Outcome missingLibraryFile(const std::filesystem::path& file);
    void reportMissingLibraryFile();

    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
