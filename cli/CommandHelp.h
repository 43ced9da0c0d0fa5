#pragma once

#include <string>
#include <vector>

namespace calyra {

// What each command of calyra-cli does, in one table: the usage text lists
// them all, and `calyra-cli help COMMAND` shows one.
struct CommandHelp {
    const char* name;
    const char* synopsis;
    const char* summary;
    const char* details;

    static const std::vector<CommandHelp>& all();
    // Null for a word that names no command.
    static const CommandHelp* find(const std::string& name);
    // The whole usage text: synopsis, commands and options.
    static std::string usage();
    // One command's usage and details.
    std::string text() const;
};

} // namespace calyra
