#pragma once

#include "cli/CliSession.h"

namespace calyra {

// `info`: the pedal's serial number, firmware version and mode; with two or
// more pedals attached and none named, the list of them all.
class InfoCommand {
public:
    static int run(CliSession& session, bool json, std::FILE* out);
};

} // namespace calyra
