#pragma once

#include "cli/CliSession.h"

#include <cstdio>
#include <string>
#include <vector>

namespace calyra {

// `history [--json]`: the pedal's changes, newest first, each with its id;
// `revert ID`: puts back the presets change ID replaced.
class HistoryCommand {
public:
    static int runHistory(CliSession& session, bool json, std::FILE* out);
    static int runRevert(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out);
    static std::string checkRevertArguments(const std::vector<std::string>& arguments);
};

} // namespace calyra
