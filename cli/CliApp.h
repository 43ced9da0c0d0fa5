#pragma once

#include "cli/CliCommand.h"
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
    // A one-line reason when the command's words cannot be right; empty otherwise.
    static std::string checkWords(const CliCommand& command, const std::vector<std::string>& arguments);
    static int runOnPedal(const CliCommand& command, const CliOptions& options, std::FILE* out);
    static int choosePedal(CliSession& session, const std::string& serial, bool showsEveryPedal);
    static int showHelp(const CliOptions& options, std::FILE* out);
    static Outcome checkFilesRead(const CliCommand& command, const std::vector<std::string>& arguments);
    // A one-line reason when a file the command writes is the backup file or the trace.
    static std::string checkFilesWritten(const CliCommand& command, const CliOptions& options);
    static int badUsage(const std::string& error);
};

} // namespace calyra
