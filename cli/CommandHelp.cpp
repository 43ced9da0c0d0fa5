/*
 * Builds the usage text and the help of single commands afresh at each call from the tables of
 * commands and options, so a new table entry appears without a change here. The usage text joins
 * the command list, the option list, the exit codes and two fixed blocks on environment and files.
 * Table words pass through small layout helpers that pad, indent or wrap them into columns, while
 * the fixed blocks are printed as they stand. The helpers count bytes, so a character outside
 * ASCII takes more than one column in their reckoning.
 */
#include "cli/CommandHelp.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "product/AppSettings.h"
#include "result/ExitCode.h"

#include <algorithm>

namespace calyra {

namespace {

constexpr std::size_t lineWidth = 80;
// The column where an option's help starts. The environment and files blocks below are laid out by
// hand to the same column, so a change here needs their spacing changed too.
constexpr std::size_t optionColumn = 24;

constexpr const char* environmentText
    = "Environment:\n"
      "  CALYRA_PEDAL=sim      the simulated pedal, as with --simulate\n"
      "  CALYRA_PEDAL_SERIAL   the pedal to talk to, as with --serial\n"
      "  XDG_DATA_HOME         the folder of the program's data: dated backups go to\n"
      "                        its calyra/presets folder (default ~/.local/share)\n";

constexpr const char* filesText = "Files:\n"
                                  "  ~/.local/share/calyra/presets/\n"
                                  "                        dated backups (under $XDG_DATA_HOME where it is set)\n"
                                  "  ~/.local/share/calyra/presets/automatic/\n"
                                  "                        the automatic backups made before each restore,\n"
                                  "                        update, library-update and factory-reset, the\n"
                                  "                        newest 30 of each pedal kept\n"
                                  "  ~/.local/share/calyra/data/history/SERIAL.history\n"
                                  "                        each pedal's history, which history lists and\n"
                                  "                        revert takes the presets back from; FILE.bkp.history\n"
                                  "                        beside a backup file in the pedal's place\n"
                                  "  ~/.local/share/calyra/*.swap\n"
                                  "                        the presets a swap kept, for restore-swap\n"
                                  "  bin/vlmr_protoset.bin, bin/vlmr_factoryset.bin\n"
                                  "                        the libraries library-update and factory-reset\n"
                                  "                        write, under the working folder\n";

// Text that already fills the width still gets two spaces, so it never runs into the next column;
// the result is then longer than `width`.
std::string padded(const std::string& text, std::size_t width)
{
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text + "  ";
}

// `text` with each line after the first moved to `column`.
std::string indentedAfterFirstLine(const std::string& text, std::size_t column)
{
    // Line breaks in the text are kept, unlike in wrapped(). A break at the very end would leave a
    // line of bare spaces.
    std::string result;
    for (const char c : text) {
        result += c;
        if (c == '\n')
            result += std::string(column, ' ');
    }
    return result;
}

// A paragraph, its line breaks taken as spaces, broken between words into
// lines of at most `width` columns, the lines after the first indented by
// `indent`.
std::string wrapped(std::string text, std::size_t width, std::size_t indent = 0)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    // Two or more trailing spaces would otherwise count as empty words and leave spaces at the end
    // of the last line.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    std::string result;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word: at width 80, a line of 74 takes a word of 5 (74 + 1
        // + 5 = 80) but not one of 6. A word longer than the width is never split; it stands on a
        // line of its own and runs over.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            result += "\n" + std::string(indent, ' ');
            // The indent counts towards the width: with width 78 and indent 4, a later line has
            // room for 74 bytes of words. What a caller has already printed before the first line
            // is not counted, so the caller must take it off the width.
            lineLength = indent;
        } else if (lineLength > 0) {
            result += ' ';
            ++lineLength;
        }
        result += word;
        lineLength += word.size();
        start = end + 1;
    }
    return result + "\n";
}

std::string optionName(const CliOptions::Option& option)
{
    // The four spaces stand in for a two-character short name with its comma and space, so that
    // the long names line up.
    std::string name = option.shortName != nullptr ? std::string(option.shortName) + ", " : "    ";
    name += option.longName;
    if (option.valueName != nullptr)
        name += std::string(" ") + option.valueName;
    return name;
}

std::string optionsText()
{
    std::string text = "Options:\n";
    for (const CliOptions::Option& option : CliOptions::table()) {
        const std::string name = "  " + optionName(option);
        // A name needs two free columns before its help. With its two leading spaces it may be 22
        // bytes long; from 23 on, the help starts on the next line, at the same column.
        text += name.size() + 2 > optionColumn ? name + "\n" + std::string(optionColumn, ' ')
                                               : padded(name, optionColumn);
        text += indentedAfterFirstLine(option.help, optionColumn) + "\n";
    }
    // A second pass over the table gathers the options accepted after the command, each by its
    // short name where it has one.
    std::string following;
    for (const CliOptions::Option& option : CliOptions::table())
        if (option.mayFollowCommand)
            following += std::string(following.empty() ? "" : ", ")
                + (option.shortName != nullptr ? option.shortName : option.longName);
    return text + "\n"
        + wrapped("A value may also follow its option after '=' (--trace=FILE). These options may also follow "
                  "the command: "
                + following + ". '--' ends the options: every word after it is an argument.",
            lineWidth);
}

} // namespace

std::string CommandHelp::usage()
{
    constexpr std::size_t synopsisWidth = 26;
    std::string text = "Usage: calyra-cli [OPTIONS] COMMAND [ARGUMENTS]\n\n"
                       "The Velmora pedal from a terminal: its identity, presets, backups and\n"
                       "firmware. Answers go to standard output; status lines, progress and\n"
                       "errors to standard error.\n\nCommands:\n";
    for (const CliCommand& command : CliCommand::all()) {
        const std::string synopsis = command.synopsis();
        // A synopsis of up to 23 bytes shares its line with the summary, padded to 24 after the
        // two leading spaces. From 24 bytes on it is wrapped alone, and since wrapped() ends with
        // a line break, the spaces added after it bring the summary to column 26 of a new line.
        if (synopsis.size() + 2 >= synopsisWidth)
            text += "  " + wrapped(synopsis, lineWidth - 2, 4) + std::string(synopsisWidth, ' ');
        else
            text += "  " + padded(synopsis, synopsisWidth - 2);
        text += wrapped(command.summary, lineWidth - synopsisWidth, synopsisWidth);
    }
    // The exit codes are named one by one, so a code added to the enum must be added here as well.
    return text + "\n" + optionsText() + "\n"
        + exitStatusText({ exitSuccess, exitDataError, exitPedalError, exitFileError, exitFileWriteError, exitFileInUse,
            exitUsage, exitCancelled })
        + "\n" + environmentText + "\n" + filesText + "\nReport problems to " + AppSettings::supportEmail() + ".\n";
}

std::string CommandHelp::text(const CliCommand& command)
{
    // Both parts are wrapped as single paragraphs, so line breaks inside the command's details
    // become spaces. The extra line break leaves an empty line between the two.
    return wrapped("Usage: calyra-cli [OPTIONS] " + command.synopsis(), lineWidth, 6) + "\n"
        + wrapped(command.details, lineWidth);
}

} // namespace calyra
