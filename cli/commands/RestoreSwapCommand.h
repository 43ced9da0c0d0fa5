#pragma once

#include "cli/CliSession.h"

#include <cstdio>
#include <string>
#include <vector>

namespace calyra {

// `restore-swap FILE`: puts the two presets that a swap kept in its recovery
// file back into their slots, records and titles, as one operation, and reads
// both back to compare.
class RestoreSwapCommand {
public:
    static int run(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out);
};

} // namespace calyra
