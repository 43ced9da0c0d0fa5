#pragma once

#include <string>
#include <vector>

namespace calyra {

// calyra-cli [--simulate] [--trace FILE] [--sim-fault F]... COMMAND [ARGUMENTS...]
struct CliOptions {
    bool simulate = false;
    std::string traceFile;
    std::vector<std::string> faultWords;
    std::string command;
    std::vector<std::string> arguments;

    // Parses the words after the program name; on bad usage returns false
    // with a one-line explanation in `error`.
    static bool parse(const std::vector<std::string>& words, CliOptions& options, std::string& error);
};

} // namespace calyra
