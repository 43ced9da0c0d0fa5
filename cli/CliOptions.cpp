#include "cli/CliOptions.h"

#include <cstdlib>
#include <cstring>

namespace calyra {

bool CliOptions::parse(const std::vector<std::string>& words, CliOptions& options, std::string& error)
{
    const char* pedalChoice = std::getenv("CALYRA_PEDAL");
    options.simulate = pedalChoice != nullptr && std::strcmp(pedalChoice, "sim") == 0;

    std::size_t index = 0;
    for (; index < words.size() && words[index].rfind("--", 0) == 0; ++index) {
        const std::string& word = words[index];
        const bool takesValue = word == "--trace" || word == "--sim-fault";
        if (takesValue && index + 1 >= words.size()) {
            error = word + " needs a value";
            return false;
        }
        if (word == "--simulate")
            options.simulate = true;
        else if (word == "--trace")
            options.traceFile = words[++index];
        else if (word == "--sim-fault")
            options.faultWords.push_back(words[++index]);
        else {
            error = "unknown option " + word;
            return false;
        }
    }
    if (index == words.size()) {
        error = "no command given";
        return false;
    }
    if (!options.faultWords.empty() && !options.simulate) {
        error = "--sim-fault needs --simulate";
        return false;
    }
    options.command = words[index];
    options.arguments.assign(words.begin() + static_cast<long>(index) + 1, words.end());
    return true;
}

} // namespace calyra
