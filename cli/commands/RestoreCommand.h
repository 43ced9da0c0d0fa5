#pragma once

#include "cli/CliSession.h"

#include <string>

namespace calyra {

// `restore FILE`: writes the 64 presets of a backup file into the pedal,
// after an automatic backup of the presets it replaces.
class RestoreCommand {
public:
    static int run(CliSession& session, const std::string& backupFile, std::FILE* out);
};

} // namespace calyra
