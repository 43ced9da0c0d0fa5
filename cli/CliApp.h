#pragma once

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "result/Outcome.h"

#include <cstdio>
#include <string>
#include <vector>

namespace calyra {

// calyra-cli: parses the words after the program name, runs the command and
// returns the exit code. Command output goes to `out`, everything the user is
// told along the way to standard error.
class CliApp {
public:
    static int run(const std::vector<std::string>& words, std::FILE* out);

private:
    static int runDeviceCommand(const CliOptions& options, std::FILE* out);
    static int choosePedal(CliSession& session, const std::string& serial, bool showsEveryPedal);
    static int showHelp(const CliOptions& options, std::FILE* out);
    static Outcome checkFileArgument(const CliOptions& options);
    static std::string checkOutputArgument(const CliOptions& options);
    static int badUsage(const std::string& error);
};

} // namespace calyra
