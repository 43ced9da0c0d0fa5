#pragma once

#include "cli/CliSession.h"

#include <cstdio>
#include <string>
#include <vector>

namespace calyra {

// `read-preset N FILE`: preset N's 116-byte record into FILE, written whole,
// and its title on standard output. A FILE named *.json (or any FILE with
// --json) gets the preset's JSON form, title included; `read-preset N --json`
// prints that form on standard output.
class ReadPresetCommand {
public:
    // A one-line reason when the words are not N and FILE; empty when they are.
    static std::string checkArguments(const std::vector<std::string>& arguments);
    static int run(CliSession& session, const std::vector<std::string>& arguments, bool json, std::FILE* out);
};

} // namespace calyra
