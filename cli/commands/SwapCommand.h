#pragma once

#include "cli/CliSession.h"

#include <cstdio>
#include <string>
#include <vector>

namespace calyra {

// `swap A B`: presets A and B exchange their records and titles, with the
// window's safety: both are read first and read back after, and a failure
// says which slot holds what.
class SwapCommand {
public:
    // A one-line reason when A and B are not two different preset numbers.
    static std::string checkArguments(const std::vector<std::string>& arguments);
    static int run(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out);

private:
    static bool parse(const std::vector<std::string>& arguments, int& source, int& destination, std::string& error);
};

} // namespace calyra
