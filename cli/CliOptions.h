#pragma once

#include <string>
#include <vector>

namespace calyra {

// calyra-cli [--simulate | --backup-file FILE] [--trace FILE] [--sim-fault F]... [--verbose] [--json]
//            COMMAND [ARGUMENTS...]
// --verbose, --json, --help and -h may also follow the command.
struct CliOptions {
    bool simulate = false;
    std::string traceFile;
    std::vector<std::string> faultWords;
    // A backup file in the pedal's place; empty for a pedal.
    std::string backupFile;
    // The link's diagnostic lines on standard error.
    bool verbose = false;
    // info, presets and package-info print one JSON object.
    bool json = false;
    // Restore, factory-reset, library-update and update go on without asking.
    bool yes = false;
    // They go on without an automatic backup when the presets cannot be read.
    bool noBackup = false;
    bool help = false;
    bool version = false;
    // Empty with --help or --version alone.
    std::string command;
    std::vector<std::string> arguments;

    // Parses the words after the program name; on bad usage returns false
    // with a one-line explanation in `error`.
    static bool parse(const std::vector<std::string>& words, CliOptions& options, std::string& error);

private:
    // True when `word` is one of the switches allowed on both sides of the command.
    bool takeSwitch(const std::string& word);
};

} // namespace calyra
