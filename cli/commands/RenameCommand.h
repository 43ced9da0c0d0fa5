#pragma once

#include "cli/CliSession.h"
#include "presets/PresetTitleText.h"

#include <cstdio>
#include <string>
#include <vector>

namespace calyra {

// `rename N TEXT`: preset N gets the title TEXT and keeps its record.
class RenameCommand {
public:
    // A one-line reason when N is no preset number or TEXT is longer than
    // the pedal's 14 bytes; empty otherwise.
    static std::string checkArguments(const std::vector<std::string>& arguments);
    static int run(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out);

private:
    static bool parse(const std::vector<std::string>& arguments, int& index, TitleBytes& title, std::string& error);
};

} // namespace calyra
