#pragma once

#include "cli/CliCommand.h"

#include <string>

namespace calyra {

// The words calyra-cli says about itself, written from the table of its
// commands and of its options: the usage text lists them all, and
// `calyra-cli help COMMAND` shows one.
class CommandHelp {
public:
    // The whole usage text: synopsis, commands, options, exit codes,
    // environment and files.
    static std::string usage();
    // One command's usage and details.
    static std::string text(const CliCommand& command);
};

} // namespace calyra
