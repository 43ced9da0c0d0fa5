#include "cli/CliOptions.h"

#include <cstdlib>
#include <cstring>

namespace calyra {

bool CliOptions::takeSwitch(const std::string& word)
{
    if (word == "--verbose")
        verbose = true;
    else if (word == "--json")
        json = true;
    else if (word == "--help" || word == "-h")
        help = true;
    else if (word == "--version")
        version = true;
    else if (word == "--yes" || word == "-y")
        yes = true;
    else if (word == "--no-backup")
        noBackup = true;
    else
        return false;
    return true;
}

bool CliOptions::parse(const std::vector<std::string>& words, CliOptions& options, std::string& error)
{
    const char* pedalChoice = std::getenv("CALYRA_PEDAL");
    const bool simulationChosen = pedalChoice != nullptr && std::strcmp(pedalChoice, "sim") == 0;

    std::size_t index = 0;
    for (; index < words.size() && words[index].rfind("-", 0) == 0; ++index) {
        const std::string& word = words[index];
        const bool takesValue = word == "--trace" || word == "--sim-fault" || word == "--backup-file";
        if (takesValue && (index + 1 >= words.size() || words[index + 1].empty())) {
            error = word + " needs a value";
            return false;
        }
        if (word == "--simulate")
            options.simulate = true;
        else if (word == "--trace")
            options.traceFile = words[++index];
        else if (word == "--sim-fault")
            options.faultWords.push_back(words[++index]);
        else if (word == "--backup-file")
            options.backupFile = words[++index];
        else if (!options.takeSwitch(word)) {
            error = "unknown option " + word;
            return false;
        }
    }
    if (index == words.size() && !options.help && !options.version) {
        error = "no command given";
        return false;
    }
    if (!options.backupFile.empty() && options.simulate) {
        error = "--backup-file and --simulate each choose the pedal; give one";
        return false;
    }
    // A backup file given on the command line wins over CALYRA_PEDAL=sim.
    options.simulate = options.simulate || (simulationChosen && options.backupFile.empty());
    if (!options.faultWords.empty() && !options.simulate) {
        error = "--sim-fault needs --simulate";
        return false;
    }
    if (index == words.size())
        return true;
    options.command = words[index];
    for (++index; index < words.size(); ++index)
        if (!options.takeSwitch(words[index]))
            options.arguments.push_back(words[index]);
    return true;
}

} // namespace calyra
