#pragma once

#include <string>

namespace calyra {

// calyra-cli's bash completion: the script's fixed part, with the words of
// the tables of commands and options written in at its marker line, so the
// completion offers what the program it came with takes, and nothing else.
class CompletionScript {
public:
    static constexpr const char* marker = "@CALYRA_CLI_WORDS@";

    // The script's fixed part with the words in place of its marker line;
    // empty when the fixed part holds no marker line.
    static std::string written(const std::string& fixedPart);
    // The words alone: the commands, the options, and for each command its
    // own options and what each of its arguments is.
    static std::string words();
};

} // namespace calyra
