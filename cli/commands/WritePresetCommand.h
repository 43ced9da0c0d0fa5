#pragma once

#include "cli/CliSession.h"
#include "presets/PresetTitleText.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace calyra {

// `write-preset N FILE [--title TEXT]`: a 116-byte record file, or a preset
// in JSON (a FILE named *.json), into preset N. The title is --title's, else
// the JSON form's; without either the preset keeps its own.
class WritePresetCommand {
public:
    // A one-line reason when the words are not N FILE [--title TEXT] with a
    // preset number and a title the pedal can hold; empty when they are.
    static std::string checkArguments(const std::vector<std::string>& arguments);
    static int run(CliSession& session, const std::vector<std::string>& arguments, std::FILE* out);

private:
    struct Request {
        int index = 0;
        std::string recordFile;
        std::optional<TitleBytes> title;
    };

    static bool parse(const std::vector<std::string>& arguments, Request& request, std::string& error);
};

} // namespace calyra
