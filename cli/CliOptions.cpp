/*
 * Turns the words after the program name into a CliOptions, with one table row for each option.
 * `parse` walks the words before and after the command and hands option words to `takeOption`,
 * which finds the row, collects a value and runs the row's `apply` on the object. `checkChoices`
 * then refuses contradicting choices and fills in what CALYRA_PEDAL and CALYRA_PEDAL_SERIAL say.
 * The first failure ends the parse with one sentence in `error`; options applied before it stay
 * set, so the result counts only after true.
 */
#include "cli/CliOptions.h"

#include "sim/FaultPlan.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace calyra {

namespace {

// A lone "-" is an ordinary word, and the size test keeps an empty word from being indexed. "--"
// passes as an option word, so `parse` looks for it before calling `takeOption`.
bool isOptionWord(const std::string& word)
{
    return word.size() > 1 && word[0] == '-';
}

// Compares whole names, so an abbreviation such as "--sim" or joined letters such as "-vq" find no
// row. The pointer leads into the static table and stays valid for later use.
const CliOptions::Option* findOption(const std::string& name)
{
    for (const CliOptions::Option& option : CliOptions::table())
        if (name == option.longName || (option.shortName != nullptr && name == option.shortName))
            return &option;
    return nullptr;
}

// The help of --sim-fault: a line for each form the simulated pedal takes.
const char* faultHelp()
{
    // Option::help is a bare pointer, so the text it points to must outlive this call; the static
    // string is built once and kept.
    static const std::string help = [] {
        std::string text = "make the simulated pedal misbehave (repeatable):";
        for (const FaultPlan::Word& word : FaultPlan::words()) {
            std::string form = word.form;
            // Pads the form to 15 columns, yet always by at least one space: 9 characters get 6
            // spaces, 15 characters get 1.
            form.resize(std::max<std::size_t>(form.size() + 1, 15), ' ');
            text += "\n" + form + word.meaning;
        }
        return text;
    }();
    return help.c_str();
}

} // namespace

const std::vector<CliOptions::Option>& CliOptions::table()
{
    // Each row gives long name, short name, value word, whether it may follow the command, help
    // and action. The lambdas capture nothing, which lets them convert to the plain function
    // pointer `apply`. Options that append may be repeated; for the others with a value, the last
    // one given wins.
    static const std::vector<Option> options = {
        { "--simulate", nullptr, nullptr, false, "talk to the simulated pedal (also CALYRA_PEDAL=sim)",
            [](CliOptions& o, const std::string&) { o.simulate = true; } },
        { "--backup-file", nullptr, "FILE.bkp", false,
            "a backup file in the pedal's place: preset changes\nare saved into it",
            [](CliOptions& o, const std::string& value) { o.backupFile = value; } },
        { "--trace", nullptr, "FILE", false, "write every report exchanged with the pedal to FILE,\na new file",
            [](CliOptions& o, const std::string& value) { o.traceFile = value; } },
        { "--sim-fault", nullptr, "F", false, faultHelp(),
            [](CliOptions& o, const std::string& value) { o.faultWords.push_back(value); } },
        { "--sim-pedal", nullptr, "SERIAL", false,
            "attach another simulated pedal with this six-character\n"
            "serial number (repeatable); SERIAL:bootloader starts\nit in its bootloader",
            [](CliOptions& o, const std::string& value) { o.simulatedPedalWords.push_back(value); } },
        { "--serial", nullptr, "S", true,
            "the pedal to talk to when two or more are attached:\n"
            "its serial number, or for one in its bootloader its\n"
            "device path as `pedals` lists it (also\nCALYRA_PEDAL_SERIAL)",
            [](CliOptions& o, const std::string& value) { o.serial = value; } },
        { "--verbose", "-v", nullptr, true,
            "the link's diagnostic lines on standard error: the\npedal opened, each retry and each failure "
            "(--trace\nkeeps every request and reply)",
            [](CliOptions& o, const std::string&) { o.verbose = true; } },
        { "--quiet", "-q", nullptr, true, "no status lines or progress; a failing command's\nlines are still printed",
            [](CliOptions& o, const std::string&) { o.quiet = true; } },
        { "--json", nullptr, nullptr, true,
            "info, pedals, presets, history and package-info as\none JSON object; read-preset's preset as JSON",
            [](CliOptions& o, const std::string&) { o.json = true; } },
        { "--yes", "-y", nullptr, true, "restore, factory-reset, library-update and update\ngo on without asking",
            [](CliOptions& o, const std::string&) { o.yes = true; } },
        { "--no-backup", nullptr, nullptr, true,
            "they go on when no automatic backup can be made\n(presets unreadable)",
            [](CliOptions& o, const std::string&) { o.noBackup = true; } },
        { "--no-history", nullptr, nullptr, true,
            "changes go on when their history entry cannot be\nwritten (its place taken, the disk full)",
            [](CliOptions& o, const std::string&) { o.noHistory = true; } },
        { "--help", "-h", nullptr, true, "this text; with a command, that command's help",
            [](CliOptions& o, const std::string&) { o.help = true; } },
        { "--version", nullptr, nullptr, true, "the program's version",
            [](CliOptions& o, const std::string&) { o.version = true; } },
    };
    return options;
}

// Needs `index` within `words`. Taken::no comes back only after the command, and before `index`
// has moved or anything was applied.
CliOptions::Taken CliOptions::takeOption(
    const std::vector<std::string>& words, std::size_t& index, bool afterCommand, std::string& error)
{
    const std::string& word = words[index];
    // Only words beginning with "--" are split, at the first equals sign: "--trace=a=b" gives the
    // name "--trace" and the value "a=b". Without one, npos makes the name the whole word, so
    // "-v=1" is looked up as it stands and matches nothing.
    const std::size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
    const std::string name = word.substr(0, equals);
    const Option* option = findOption(name);
    // After the command an unknown word may be the command's own option, as in `update FILE
    // --allow-older`, so it is handed back instead of refused.
    if (afterCommand && (option == nullptr || !option->mayFollowCommand))
        return Taken::no;
    if (option == nullptr) {
        error = "unknown option " + word;
        return Taken::failed;
    }
    std::string value;
    if (option->valueName == nullptr) {
        // Even "--quiet=" with nothing behind the equals sign is refused.
        if (equals != std::string::npos) {
            error = name + " takes no value";
            return Taken::failed;
        }
    } else if (equals != std::string::npos) {
        value = word.substr(equals + 1);
    } else if (index + 1 < words.size()) {
        // The next word is the value even if it starts with a dash. Moving `index` onto it keeps
        // the loops in `parse` from reading it a second time.
        value = words[++index];
    }
    // Catches "--trace=", an empty next word and "--trace" as the last word alike. Because of
    // this, an empty string in a field such as backupFile can mean that the option was not given.
    if (option->valueName != nullptr && value.empty()) {
        error = name + " needs a value (" + name + " " + option->valueName + " or " + name + "=" + option->valueName
            + ")";
        return Taken::failed;
    }
    option->apply(*this, value);
    return Taken::yes;
}

// Adds to `options` as it finds it, appending arguments and repeatable options, so it expects a
// fresh object.
bool CliOptions::parse(const std::vector<std::string>& words, CliOptions& options, std::string& error)
{
    std::size_t index = 0;
    bool optionsEnded = false;
    for (; index < words.size() && isOptionWord(words[index]); ++index) {
        if (words[index] == "--") {
            // Carried into the loop below: after `-- rename 1 --json` the last word is an
            // argument. The word right after "--" becomes the command even if it starts with a
            // dash.
            optionsEnded = true;
            ++index;
            break;
        }
        // Before the command `takeOption` answers only yes or failed, so no third case is needed.
        if (options.takeOption(words, index, false, error) == Taken::failed)
            return false;
    }
    if (index < words.size()) {
        options.command = words[index];
        for (++index; index < words.size(); ++index) {
            // Once the options have ended this branch comes first, so a second "--" is kept as an
            // argument.
            if (optionsEnded || !isOptionWord(words[index])) {
                options.arguments.push_back(words[index]);
            } else if (words[index] == "--") {
                optionsEnded = true;
            } else {
                const Taken taken = options.takeOption(words, index, true, error);
                if (taken == Taken::failed)
                    return false;
                if (taken == Taken::no)
                    options.arguments.push_back(words[index]);
            }
        }
    }
    return options.checkChoices(error);
}

std::optional<std::string> CliOptions::simulatedPedalSerial(const std::string& word)
{
    // The length is all that is checked of the number itself. "ABC123:bootloader" splits into
    // "ABC123" and ":bootloader" and gives "ABC123"; "ABC12" and "ABC123:" give nothing.
    constexpr std::size_t serialSize = 6;
    const std::string serialNumber = word.substr(0, word.find(':'));
    const std::string rest = word.substr(serialNumber.size());
    if (serialNumber.size() != serialSize || !(rest.empty() || rest == bootloaderSuffix))
        return std::nullopt;
    return serialNumber;
}

bool CliOptions::checkChoices(std::string& error)
{
    if (command.empty() && !help && !version) {
        error = "no command given";
        return false;
    }
    // Stands before the environment is read, so it sees only a --simulate from the command line.
    if (!backupFile.empty() && simulate) {
        error = "--backup-file and --simulate each choose the pedal; give one";
        return false;
    }
    if (verbose && quiet) {
        error = "--verbose and --quiet ask for opposite things; give one";
        return false;
    }
    // A backup file given on the command line wins over CALYRA_PEDAL=sim.
    const char* pedalChoice = std::getenv("CALYRA_PEDAL");
    // Only the exact value "sim" counts; any other is ignored.
    const bool simulationChosen = pedalChoice != nullptr && std::strcmp(pedalChoice, "sim") == 0;
    // Must be settled before the next two checks, so that CALYRA_PEDAL=sim alone is enough for
    // --sim-fault and --sim-pedal.
    simulate = simulate || (simulationChosen && backupFile.empty());
    if (!faultWords.empty() && !simulate) {
        error = "--sim-fault needs --simulate";
        return false;
    }
    if (!simulatedPedalWords.empty() && !simulate) {
        error = "--sim-pedal needs --simulate";
        return false;
    }
    // CliSession::begin relies on this check when it takes the words apart again.
    for (const std::string& word : simulatedPedalWords)
        if (!simulatedPedalSerial(word)) {
            error = "--sim-pedal " + word + " is not a six-character serial number, with :bootloader or without";
            return false;
        }
    if (serial.empty())
        if (const char* chosenSerial = std::getenv("CALYRA_PEDAL_SERIAL"); chosenSerial != nullptr)
            serial = chosenSerial;
    if (!serial.empty() && !backupFile.empty()) {
        error = "--backup-file and --serial each choose the pedal; give one";
        return false;
    }
    return true;
}

} // namespace calyra
