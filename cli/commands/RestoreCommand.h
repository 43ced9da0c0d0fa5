#pragma once

#include "cli/CliSession.h"

#include <string>

namespace calyra {

// `restore FILE`: writes the 64 presets of a backup file into the pedal.
class RestoreCommand {
public:
    static int run(CliSession& session, const std::string& backupFile);
};

} // namespace calyra
