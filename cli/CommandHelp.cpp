#include "cli/CommandHelp.h"

#include "cli/CliOptions.h"
#include "product/AppSettings.h"
#include "result/ExitCode.h"

#include <algorithm>

namespace calyra {

namespace {

constexpr std::size_t lineWidth = 80;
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

std::string padded(const std::string& text, std::size_t width)
{
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text + "  ";
}

// `text` with each line after the first moved to `column`.
std::string indentedAfterFirstLine(const std::string& text, std::size_t column)
{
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
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            result += "\n" + std::string(indent, ' ');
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
        text += name.size() + 2 > optionColumn ? name + "\n" + std::string(optionColumn, ' ')
                                               : padded(name, optionColumn);
        text += indentedAfterFirstLine(option.help, optionColumn) + "\n";
    }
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

const std::vector<CommandHelp>& CommandHelp::all()
{
    static const std::vector<CommandHelp> commands = {
        { "info", "info", "serial number, firmware version and mode of the pedal",
            "Prints the pedal's serial number, firmware version and whether it runs its application or its\n"
            "bootloader. With --json: {\"serial_number\", \"firmware_version\", \"mode\"}. With two or more\n"
            "pedals attached and none named with --serial, prints them all as `pedals` does.\n" },
        { "pedals", "pedals", "every pedal attached: serial number, mode, firmware version, path",
            "Lists every pedal attached, one a line: its serial number, mode, firmware version and device\n"
            "path. A pedal in its bootloader has no serial number before it is opened: \"-\" stands for it,\n"
            "and --serial names it by its path. With two or more pedals attached, every command but info\n"
            "and pedals needs one named with --serial (or CALYRA_PEDAL_SERIAL) and otherwise changes\n"
            "nothing, exiting with 64. With --json: {\"pedals\": [{\"serial_number\", \"mode\",\n"
            "\"firmware_version\", \"device_path\"}]}, null where a pedal did not tell.\n" },
        { "presets", "presets", "the titles of the pedal's 64 presets",
            "Reads all presets and prints their titles, numbered 1 to 64, without their padding spaces.\n"
            "With --json: {\"presets\": [{\"number\", \"title\"}]}, each title without its padding too.\n" },
        { "backup", "backup [FILE]", "all presets into FILE, or a dated file in the preset folder",
            "Reads all presets into a new backup file and prints its name. An existing file is never\n"
            "replaced: the backup takes the next free name FILE_2.bkp, FILE_3.bkp, ...\n" },
        { "restore", "restore FILE", "the presets of a backup file back into the pedal",
            "Writes the 64 presets of a backup file (.bkp) back into the pedal. Nothing is sent unless\n"
            "the file is a whole backup. An automatic backup of the presets it replaces is made first.\n" },
        { "package-info", "package-info FILE", "what a firmware package (.fdt) holds",
            "Prints a firmware package's version, text, block sizes and offsets. With --json:\n"
            "{\"version\", \"text\", \"mcu_image_size\", \"dsp_bootloader_size\", \"dsp_firmware_size_1\",\n"
            "\"dsp_firmware_size_2\", \"block_a_offset\", \"block_b_offset\"}.\n" },
        { "update", "update FILE [--allow-older] [--allow-reinstall]", "update the pedal's firmware from a package",
            "Checks the package, asks (naming the installed version and the package's), asks the pedal to\n"
            "restart in its bootloader, programs and verifies it, records the new version and lets the\n"
            "pedal restart into it. An automatic backup of the presets is made first. A package older than\n"
            "the installed firmware is refused without --allow-older, the installed version itself without\n"
            "--allow-reinstall (exit 64); with the option, a terminal is asked once more. Not with\n"
            "--backup-file.\n" },
        { "library-update", "library-update", "display bitmaps, EQ prototypes and factory data from ./bin",
            "Checks bin/vlmr_protoset.bin and bin/vlmr_factoryset.bin, then rewrites the pedal's libraries\n"
            "in its bootloader, in three phases, after an automatic backup of the presets. Not with\n"
            "--backup-file.\n" },
        { "factory-reset", "factory-reset", "the factory presets from ./bin into the pedal",
            "Writes the 64 factory presets of bin/vlmr_factoryset.bin into the pedal, after an automatic\n"
            "backup of its own. Not with --backup-file.\n" },
        { "history", "history", "the pedal's changes, newest first, each with its id",
            "Lists every change to the pedal's presets and firmware, newest first: id, time (UTC), what\n"
            "was done, how it ended and the presets it replaced. With --json: {\"entries\": [{\"id\",\n"
            "\"time\", \"serial\", \"operation\", \"presets\": [{\"number\", \"title_before\",\n"
            "\"record_before\"}], \"outcome\", \"detail\", \"automatic_backup\", \"reverted_id\"}]}.\n"
            "A change whose program was killed before its end was written is \"interrupted\"; damage\n"
            "in the history file is told on standard error and hides no later entry.\n" },
        { "revert", "revert ID", "put back the presets change ID replaced",
            "Writes back, byte for byte, the presets that change ID (see history) replaced, and no\n"
            "other. The revert is itself a change in the history.\n" },
        { "read-preset", "read-preset N FILE", "preset N into FILE, its record or JSON; its title on output",
            "Reads preset N (1 to 64) and writes its 116-byte parameter record into FILE, whole or not at\n"
            "all. Its title, without padding, goes to standard output. A FILE named *.json (or any FILE\n"
            "with --json) gets the preset as readable JSON instead: title, eq_mode, channels,\n"
            "simple_model, and for left and right each band's enabled, type, frequency_hz, gain_db and q,\n"
            "the simple EQ's knobs and the vintage EQ's sections, and the record's other bytes in\n"
            "unnamed_bytes; a value the record holds beyond what its unit can say is given as its raw\n"
            "code (gain_code, type_code, ...). read-preset N --json prints the JSON on standard output.\n" },
        { "write-preset", "write-preset N FILE [--title TEXT]", "a record file or a JSON preset into preset N",
            "Writes the 116-byte parameter record in FILE, or the preset in FILE.json, into preset N (1 to\n"
            "64). The title is --title's (at most 14 bytes of UTF-8), else the one the JSON gives; without\n"
            "either the preset keeps its own. A record that is not exactly 116 bytes, or JSON with a key\n"
            "that is missing, unknown or out of range (the message names it), is refused before anything\n"
            "is sent. The JSON read-preset wrote gives back the record it read, byte for byte.\n" },
        { "diff", "diff A B", "the presets that differ between two files, key by key",
            "Compares two backups, or two presets (each a preset in JSON or a 116-byte record), and lists\n"
            "each preset whose title or values differ, one line a key:\n"
            "'preset 3: left.parametric.band_2.gain_db: 3.0 -> 4.2'. A title is compared where both files\n"
            "hold one. Exit status 0 when they\n"
            "are the same, 1 when they differ, as diff does; no pedal is needed.\n" },
        { "rename", "rename N TEXT", "preset N's title becomes TEXT",
            "Gives preset N (1 to 64) the title TEXT (at most 14 bytes of UTF-8, padded with spaces); its\n"
            "parameters stay as they are.\n" },
        { "swap", "swap A B", "presets A and B exchange places",
            "Presets A and B (1 to 64) exchange their parameters and titles. Both are read first and read\n"
            "back after writing; if a step fails, the log tells what each slot now holds. Before the first\n"
            "write both are kept in a recovery file in the data folder, which restore-swap puts back.\n" },
        { "restore-swap", "restore-swap FILE", "puts back both presets a swap kept",
            "Writes the two presets that a swap kept in its recovery FILE back into their slots, records\n"
            "and titles, and reads both back to compare.\n" },
        { "response", "response RECORD_FILE [--eq TYPE] [--coefficients]",
            "the EQ response of a 116-byte preset record, as CSV",
            "Prints the 600-point response (frequency_hz,left_db,right_db) of the chosen EQ, or with\n"
            "--coefficients the coefficient lists of its sections. TYPE is parametric, simple, vintage or\n"
            "combined; without --eq, the EQ mode the record names.\n" },
        { "help", "help [COMMAND]", "this text, or one command's help", "Prints the usage, or one command's help.\n" },
    };
    return commands;
}

const CommandHelp* CommandHelp::find(const std::string& name)
{
    for (const CommandHelp& command : all())
        if (name == command.name)
            return &command;
    return nullptr;
}

std::string CommandHelp::usage()
{
    constexpr std::size_t synopsisWidth = 26;
    std::string text = "Usage: calyra-cli [OPTIONS] COMMAND [ARGUMENTS]\n\n"
                       "The Velmora pedal from a terminal: its identity, presets, backups and\n"
                       "firmware. Answers go to standard output; status lines, progress and\n"
                       "errors to standard error.\n\nCommands:\n";
    for (const CommandHelp& command : all()) {
        const std::string synopsis = command.synopsis;
        if (synopsis.size() + 2 >= synopsisWidth)
            text += "  " + wrapped(synopsis, lineWidth - 2, 4) + std::string(synopsisWidth, ' ');
        else
            text += "  " + padded(synopsis, synopsisWidth - 2);
        text += wrapped(command.summary, lineWidth - synopsisWidth, synopsisWidth);
    }
    return text + "\n" + optionsText() + "\n"
        + exitStatusText({ exitSuccess, exitDataError, exitPedalError, exitFileError, exitFileWriteError, exitFileInUse,
            exitUsage, exitCancelled })
        + "\n" + environmentText + "\n" + filesText + "\nReport problems to " + AppSettings::supportEmail() + ".\n";
}

std::string CommandHelp::text() const
{
    return wrapped(std::string("Usage: calyra-cli [OPTIONS] ") + synopsis, lineWidth, 6) + "\n"
        + wrapped(details, lineWidth);
}

} // namespace calyra
