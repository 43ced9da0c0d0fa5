#pragma once

#include "cli/CliSession.h"

#include <string>
#include <vector>

namespace calyra {

// `backup [FILE]`: all presets into FILE, or into a dated file in the preset folder.
class BackupCommand {
public:
    static int run(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out);
};

} // namespace calyra
