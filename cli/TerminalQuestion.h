#pragma once

#include <cstdio>
#include <string>

namespace calyra {

// A yes-or-no question in the terminal: "<question> [y/N] ". Only "y" or
// "yes" (any case) goes on; anything else, an empty line or the end of input
// stops.
class TerminalQuestion {
public:
    static bool ask(const std::string& question, std::FILE* in, std::FILE* out);
};

} // namespace calyra
