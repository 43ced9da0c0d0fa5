#pragma once

#include "cli/CliSession.h"

namespace calyra {

// `presets`: reads all presets and prints their 64 titles, numbered 1 to 64.
class PresetsCommand {
public:
    static int run(CliSession& session, bool json, std::FILE* out);
};

} // namespace calyra
