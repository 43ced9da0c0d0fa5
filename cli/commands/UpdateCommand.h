#pragma once

#include "cli/CliSession.h"

#include <string>

namespace calyra {

// `update FILE`: the whole firmware update: bootloader request, wait,
// program, verify, record the version, reboot and reconnect.
class UpdateCommand {
public:
    static int run(CliSession& session, const std::string& packageFile, std::FILE* out);
};

} // namespace calyra
