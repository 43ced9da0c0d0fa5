#pragma once

#include "device/Pedal.h"
#include "report/StatusLog.h"
#include "update/FirmwarePackage.h"

#include <filesystem>
#include <string>

namespace calyra {

// Where a firmware package comes from: the file the user browsed for, or the
// one the program downloaded. Their log lines are spelled differently.
enum FirmwareSource : int {
    browsedPackage = 111,
    downloadedPackage = 112,
};

// Opens and checks a firmware package and reports the outcome; the caller
// shows the package's version and text and offers the update.
class PackageOpenFlow {
public:
    PackageOpenFlow(Pedal& pedal, StatusLog& log);

    Expected<PackageHeader> open(const std::filesystem::path& package, FirmwareSource source);

private:
    // A package refused for a reason it can name: too much text, or a block
    // larger than the flash area it goes to.
    void reportRefusal(const std::string& problem, bool downloaded);

    Pedal& pedal;
    StatusLog& log;
};

} // namespace calyra
