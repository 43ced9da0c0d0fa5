/*
 * Turns the tables of commands, options and fault words into bash text, and splices that text into
 * a script at its marker line. Plain word lists become variables; what depends on the command
 * becomes functions that echo the answer from a case statement. Table entries go between double
 * quotes without escaping and are separated by spaces, so a name there must hold no space, double
 * quote, backquote or dollar sign.
 */
#include "cli/CompletionScript.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "sim/FaultPlan.h"

#include <cstring>

namespace calyra {

namespace {

// Words joined by single spaces.
std::string joined(const std::string& text, const char* word)
{
    return text.empty() ? word : text + " " + word;
}

// A bash function that echoes, for the command named by its first word, the
// words `wordsOf` gives it; silent for a command without any.
template <typename WordsOf> std::string functionByCommand(const char* name, const char* comment, WordsOf wordsOf)
{
    // Each command with words gets one case branch: for words "--a --b" the branch echoes "--a
    // --b". A command without any gets no branch, so the function prints nothing for it. The
    // comment goes on a single "#" line and must hold no line break.
    std::string text = std::string("\n# ") + comment + "\n" + name + "()\n{\n    case $1 in\n";
    for (const CliCommand& command : CliCommand::all())
        if (const std::string words = wordsOf(command); !words.empty())
            text += std::string("        ") + command.name + ") echo \"" + words + "\" ;;\n";
    return text + "    esac\n}\n";
}

std::string argumentKind(const CliCommand::Argument& argument)
{
    // The command check comes first, so it wins over a file use. A file argument without an ending
    // gives "file:" alone, and an empty result makes words() leave the argument out.
    if (argument.namesACommand)
        return "command";
    if (argument.file != CliCommand::FileUse::none)
        return std::string("file:") + argument.fileEnding;
    return {};
}

} // namespace

std::string CompletionScript::words()
{
    std::string commands;
    for (const CliCommand& command : CliCommand::all())
        commands = joined(commands, command.name);
    std::string options;
    std::string optionsWithValue;
    for (const CliOptions::Option& option : CliOptions::table()) {
        if (option.shortName != nullptr)
            options = joined(options, option.shortName);
        options = joined(options, option.longName);
        if (option.valueName != nullptr)
            optionsWithValue = joined(optionsWithValue, option.longName);
    }
    // The simulated pedal's fault words, up to their numbers, each once.
    std::string faultWords;
    // The spaces around both list and prefix make only whole words match. With "dropped" already
    // listed, "drop" is still added, which a bare search would take for a repeat.
    for (const FaultPlan::Word& word : FaultPlan::words())
        if (const std::string prefix(word.prefix);
            (" " + faultWords + " ").find(" " + prefix + " ") == std::string::npos)
            faultWords = joined(faultWords, prefix.c_str());
    std::string text = "# Written from calyra-cli's tables of its commands and options when it was built.\n"
                       "_calyra_cli_commands=\""
        + commands + "\"\n_calyra_cli_options=\"" + options + "\"\n_calyra_cli_options_with_value=\"" + optionsWithValue
        + "\"\n_calyra_cli_fault_words=\"" + faultWords + "\"\n";
    text += functionByCommand(
        "_calyra_cli_command_options", "The options command $1 takes of its own.", [](const CliCommand& command) {
            std::string names;
            for (const CliCommand::Option& option : command.options)
                names = joined(names, option.name);
            return names;
        });
    text += functionByCommand("_calyra_cli_command_options_with_value",
        "The options of its own that command $1 takes with a value.", [](const CliCommand& command) {
            std::string names;
            for (const CliCommand::Option& option : command.options)
                if (option.valueWord != nullptr)
                    names = joined(names, option.name);
            return names;
        });
    text += "\n# What argument $2 (counted from 0) of command $1 is: \"file:ENDING\" for a file\n"
            "# (ENDING empty for a file of any name), \"command\" for the name of a command;\n"
            "# nothing for a word of the user's own.\n"
            "_calyra_cli_argument()\n{\n    case $1:$2 in\n";
    // The case label joins command name and place, so a file argument ending in ".bin" in second
    // place is answered by the branch NAME:1 with "file:.bin".
    for (const CliCommand& command : CliCommand::all())
        for (std::size_t place = 0; place < command.arguments.size(); ++place)
            if (const std::string kind = argumentKind(command.arguments[place]); !kind.empty())
                text += std::string("        ") + command.name + ":" + std::to_string(place) + ") echo \"" + kind
                    + "\" ;;\n";
    // The last brace has no line break after it, because written() keeps the one that ended the
    // marker line.
    return text + "    esac\n}";
}

std::string CompletionScript::written(const std::string& fixedPart)
{
    // The marker must fill its line exactly, with a line break on both sides. One on the very
    // first line, or followed by a carriage return, is not found, and the empty result tells the
    // caller so. Only the first marker line is replaced.
    const std::string line = std::string("\n") + marker + "\n";
    const std::size_t at = fixedPart.find(line);
    if (at == std::string::npos)
        return {};
    // Both line breaks around the marker stay. In "a", break, marker, break, "b", `at` is 1 and
    // the searched line is 20 bytes long: the first part is "a" with its break, and the rest
    // starts at 1 + 20 - 1 = 20, the second break.
    return fixedPart.substr(0, at + 1) + words() + fixedPart.substr(at + line.size() - 1);
}

} // namespace calyra
