#pragma once

#include <cstdio>
#include <string>

namespace calyra {

// A yes-or-no question in the terminal: "<question> [y/N] ". Only "y" or
// "yes" (any case) goes on; anything else, an empty line or the end of input
// stops. Ctrl+C (or any request to stop) while it waits ends the program
// at once, as the shell ends a command, with exit code 130: nothing has been
// changed before a question.
class TerminalQuestion {
public:
    static bool ask(const std::string& question, std::FILE* in, std::FILE* out);
};

} // namespace calyra
