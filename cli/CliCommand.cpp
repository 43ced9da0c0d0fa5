/*
 * Describes the commands of the command line in one table and answers questions about a command's
 * words from it. CliApp finds an entry by name, compares the number of words with the bounds
 * worked out here, runs the entry's own check if it has one, asks which words are files, and then
 * calls the entry's function for files or for the pedal. The synopsis, the bounds and the file
 * lists are derived from the entry's arguments and options, so a change to an entry reaches them
 * without further edits. The table is constant once built, and pointers into it stay valid.
 */
#include "cli/CliCommand.h"

#include "cli/commands/BackupCommand.h"
#include "cli/commands/DiffCommand.h"
#include "cli/commands/HistoryCommand.h"
#include "cli/commands/InfoCommand.h"
#include "cli/commands/LibraryCommand.h"
#include "cli/commands/PackageInfoCommand.h"
#include "cli/commands/PedalsCommand.h"
#include "cli/commands/PresetsCommand.h"
#include "cli/commands/ReadPresetCommand.h"
#include "cli/commands/RenameCommand.h"
#include "cli/commands/ResponseCommand.h"
#include "cli/commands/RestoreCommand.h"
#include "cli/commands/RestoreSwapCommand.h"
#include "cli/commands/SwapCommand.h"
#include "cli/commands/UpdateCommand.h"
#include "cli/commands/WritePresetCommand.h"
#include "device/PedalGeometry.h"

namespace calyra {

namespace {

using FileUse = CliCommand::FileUse;

// A command whose run takes the session and its words.
template <typename Command> int runWithWords(CliSession& session, const CliOptions& options, std::FILE* out)
{
    // Only the words are handed on, not options.json, so a command bound this way cannot tell from
    // its parameters whether --json was given. One that needs both has a lambda of its own in the
    // table, as read-preset does.
    return Command::run(session, options.arguments, out);
}

// A command whose run takes the session and whether --json was given.
template <typename Command> int runWithJson(CliSession& session, const CliOptions& options, std::FILE* out)
{
    // The words are not handed on. The commands bound this way declare no arguments, so the count
    // check in CliApp has already turned away any word given to them.
    return Command::run(session, options.json, out);
}

// Shared by read-preset, write-preset and rename, whose first word is a preset number. Each entry
// takes its own copy, and the word N is what their synopses show.
const CliCommand::Argument presetNumber { .word = "N" };

// The pedal's numbers as the help gives them, so that its words follow the
// pedal's geometry.
const std::string presets = std::to_string(PedalGeometry::presetCount);
// Joined from the string above, so it must stay below it: strings in one file are initialised in
// the order they are written. For 64 presets it reads "1 to 64".
const std::string presetRange = "1 to " + presets;
const std::string recordBytes = std::to_string(PedalGeometry::blockSize);
const std::string titleBytes = std::to_string(PedalGeometry::titleSize);

} // namespace

// The table is a local static, built on the first call; later calls return the same vector. Its
// texts are joined from the strings above, which are initialised as the program starts. A first
// call from another file's static initialiser could come before them, so the first call belongs
// after main has begun.
const std::vector<CliCommand>& CliCommand::all()
{
    // CliApp calls runOnFiles when an entry has it and runOnPedal otherwise, so an entry needs one
    // of the two; help has neither because CliApp answers it before that choice. checkArguments
    // runs only after the word count has passed, and readsItsOwnWords skips both checks.
    // needsThePedalItself makes CliApp refuse --backup-file, and showsEveryPedal lets a command go
    // on with several pedals attached and none named. The designated initialisers must follow the
    // order in which the members are declared, or the table does not compile.
    static const std::vector<CliCommand> commands = {
        { .name = "info",
            .summary = "serial number, firmware version and mode of the pedal",
            .details
            = "Prints the pedal's serial number, firmware version and whether it runs its application or its\n"
              "bootloader. With --json: {\"serial_number\", \"firmware_version\", \"mode\"}. With two or more\n"
              "pedals attached and none named with --serial, prints them all as `pedals` does.\n",
            .runOnPedal = runWithJson<InfoCommand>,
            .showsEveryPedal = true },
        { .name = "pedals",
            .summary = "every pedal attached: serial number, mode, firmware version, path",
            .details
            = "Lists every pedal attached, one a line: its serial number, mode, firmware version and device\n"
              "path. A pedal in its bootloader has no serial number before it is opened: \"-\" stands for it,\n"
              "and --serial names it by its path. With two or more pedals attached, every command but info\n"
              "and pedals needs one named with --serial (or CALYRA_PEDAL_SERIAL) and otherwise changes\n"
              "nothing, exiting with 64. With --json: {\"pedals\": [{\"serial_number\", \"mode\",\n"
              "\"firmware_version\", \"device_path\"}]}, null where a pedal did not tell.\n",
            .runOnPedal = runWithJson<PedalsCommand>,
            .showsEveryPedal = true },
        { .name = "presets",
            .summary = "the titles of the pedal's " + presets + " presets",
            .details = "Reads all presets and prints their titles, numbered " + presetRange
                + ", without their padding spaces.\n"
                  "With --json: {\"presets\": [{\"number\", \"title\"}]}, each title without its padding too.\n",
            .runOnPedal = runWithJson<PresetsCommand> },
        { .name = "backup",
            .arguments = { { .word = "FILE", .optional = true, .file = FileUse::written, .fileEnding = "bkp" } },
            .summary = "all presets into FILE, or a dated file in the preset folder",
            .details = "Reads all presets into a new backup file and prints its name. An existing file is never\n"
                       "replaced: the backup takes the next free name FILE_2.bkp, FILE_3.bkp, ...\n",
            .runOnPedal = runWithWords<BackupCommand> },
        { .name = "restore",
            .arguments = { { .word = "FILE", .file = FileUse::read, .fileEnding = "bkp" } },
            .summary = "the presets of a backup file back into the pedal",
            .details = "Writes the " + presets
                + " presets of a backup file (.bkp) back into the pedal. Nothing is sent unless\n"
                  "the file is a whole backup. An automatic backup of the presets it replaces is made first.\n",
            .runOnPedal
            = [](CliSession& session, const CliOptions& options,
                  std::FILE* out) { return RestoreCommand::run(session, options.arguments.front(), out); } },
        { .name = "package-info",
            .arguments = { { .word = "FILE", .file = FileUse::read, .fileEnding = "fdt" } },
            .summary = "what a firmware package (.fdt) holds",
            .details = "Prints a firmware package's version, text, block sizes and offsets. With --json:\n"
                       "{\"version\", \"text\", \"mcu_image_size\", \"dsp_bootloader_size\", \"dsp_firmware_size_1\",\n"
                       "\"dsp_firmware_size_2\", \"block_a_offset\", \"block_b_offset\"}.\n",
            .runOnFiles
            = [](const CliOptions& options,
                  std::FILE* out) { return PackageInfoCommand::run(options.arguments.front(), options.json, out); },
            .wrongCountText = "package-info takes one FILE" },
        { .name = "update",
            .arguments = { { .word = "FILE", .file = FileUse::read, .fileEnding = "fdt" } },
            .options = { { .name = "--allow-older" }, { .name = "--allow-reinstall" } },
            .summary = "update the pedal's firmware from a package",
            .details = "Checks the package, asks (naming the installed version and the package's), asks the pedal to\n"
                       "restart in its bootloader, programs and verifies it, records the new version and lets the\n"
                       "pedal restart into it. An automatic backup of the presets is made first. A package older than\n"
                       "the installed firmware is refused without --allow-older, the installed version itself without\n"
                       "--allow-reinstall (exit 64); with the option, a terminal is asked once more. Not with\n"
                       "--backup-file.\n",
            .runOnPedal = runWithWords<UpdateCommand>,
            .checkArguments = UpdateCommand::checkArguments,
            .needsThePedalItself = true },
        { .name = "library-update",
            .summary = "display bitmaps, EQ prototypes and factory data from ./bin",
            .details = "Checks bin/vlmr_protoset.bin and bin/vlmr_factoryset.bin, then rewrites the pedal's libraries\n"
                       "in its bootloader, in three phases, after an automatic backup of the presets. Not with\n"
                       "--backup-file.\n",
            .runOnPedal = [](CliSession& session, const CliOptions&,
                              std::FILE* out) { return LibraryCommand::runLibraryUpdate(session, out); },
            .needsThePedalItself = true },
        { .name = "factory-reset",
            .summary = "the factory presets from ./bin into the pedal",
            .details = "Writes the " + presets
                + " factory presets of bin/vlmr_factoryset.bin into the pedal, after an automatic\n"
                  "backup of its own. Not with --backup-file.\n",
            .runOnPedal = [](CliSession& session, const CliOptions&,
                              std::FILE* out) { return LibraryCommand::runFactoryReset(session, out); },
            .needsThePedalItself = true },
        { .name = "history",
            .summary = "the pedal's changes, newest first, each with its id",
            .details = "Lists every change to the pedal's presets and firmware, newest first: id, time (UTC), what\n"
                       "was done, how it ended and the presets it replaced. With --json: {\"entries\": [{\"id\",\n"
                       "\"time\", \"serial\", \"operation\", \"presets\": [{\"number\", \"title_before\",\n"
                       "\"record_before\"}], \"outcome\", \"detail\", \"automatic_backup\", \"reverted_id\"}]}.\n"
                       "A change whose program was killed before its end was written is \"interrupted\"; damage\n"
                       "in the history file is told on standard error and hides no later entry.\n",
            .runOnPedal = [](CliSession& session, const CliOptions& options,
                              std::FILE* out) { return HistoryCommand::runHistory(session, options.json, out); },
            .onlyReads = true },
        { .name = "revert",
            .arguments = { { .word = "ID" } },
            .summary = "put back the presets change ID replaced",
            .details = "Writes back, byte for byte, the presets that change ID (see history) replaced, and no\n"
                       "other. The revert is itself a change in the history.\n",
            .runOnPedal = [](CliSession& session, const CliOptions& options,
                              std::FILE* out) { return HistoryCommand::runRevert(session, options.arguments, out); },
            .checkArguments = HistoryCommand::checkRevertArguments },
        { .name = "read-preset",
            .arguments = { presetNumber, { .word = "FILE", .leftOutWithJson = true, .file = FileUse::written } },
            .summary = "preset N into FILE, its record or JSON; its title on output",
            .details = "Reads preset N (" + presetRange + ") and writes its " + recordBytes
                + "-byte parameter record into FILE, whole or not at\n"
                  "all. Its title, without padding, goes to standard output. A FILE named *.json (or any FILE\n"
                  "with --json) gets the preset as readable JSON instead: title, eq_mode, channels,\n"
                  "simple_model, and for left and right each band's enabled, type, frequency_hz, gain_db and q,\n"
                  "the simple EQ's knobs and the vintage EQ's sections, and the record's other bytes in\n"
                  "unnamed_bytes; a value the record holds beyond what its unit can say is given as its raw\n"
                  "code (gain_code, type_code, ...). read-preset N --json prints the JSON on standard output.\n",
            .runOnPedal
            = [](CliSession& session, const CliOptions& options,
                  std::FILE* out) { return ReadPresetCommand::run(session, options.arguments, options.json, out); },
            .checkArguments = ReadPresetCommand::checkArguments },
        { .name = "write-preset",
            .arguments = { presetNumber, { .word = "FILE", .file = FileUse::read } },
            .options = { { .name = "--title", .valueWord = "TEXT" } },
            .summary = "a record file or a JSON preset into preset N",
            .details = "Writes the " + recordBytes
                + "-byte parameter record in FILE, or the preset in FILE.json, into preset N (1 to\n" + presets
                + "). The title is --title's (at most " + titleBytes
                + " bytes of UTF-8), else the one the JSON gives; without\n"
                  "either the preset keeps its own. A record that is not exactly "
                + recordBytes
                + " bytes, or JSON with a key\n"
                  "that is missing, unknown or out of range (the message names it), is refused before anything\n"
                  "is sent. The JSON read-preset wrote gives back the record it read, byte for byte.\n",
            .runOnPedal = runWithWords<WritePresetCommand>,
            .checkArguments = WritePresetCommand::checkArguments },
        { .name = "diff",
            .arguments = { { .word = "A", .file = FileUse::read }, { .word = "B", .file = FileUse::read } },
            .summary = "the presets that differ between two files, key by key",
            .details = "Compares two backups, or two presets (each a preset in JSON or a " + recordBytes
                + "-byte record), and lists\n"
                  "each preset whose title or values differ, one line a key:\n"
                  "'preset 3: left.parametric.band_2.gain_db: 3.0 -> 4.2'. A title is compared where both files\n"
                  "hold one. Exit status 0 when they\n"
                  "are the same, 1 when they differ, as diff does; no pedal is needed.\n",
            .runOnFiles
            = [](const CliOptions& options, std::FILE* out) { return DiffCommand::run(options.arguments, out); },
            .wrongCountText = "diff takes two files, A and B" },
        { .name = "rename",
            .arguments = { presetNumber, { .word = "TEXT" } },
            .summary = "preset N's title becomes TEXT",
            .details = "Gives preset N (" + presetRange + ") the title TEXT (at most " + titleBytes
                + " bytes of UTF-8, padded with spaces); its\n"
                  "parameters stay as they are.\n",
            .runOnPedal = runWithWords<RenameCommand>,
            .checkArguments = RenameCommand::checkArguments },
        { .name = "swap",
            .arguments = { { .word = "A" }, { .word = "B" } },
            .summary = "presets A and B exchange places",
            .details = "Presets A and B (" + presetRange
                + ") exchange their parameters and titles. Both are read first and read\n"
                  "back after writing; if a step fails, the log tells what each slot now holds. Before the first\n"
                  "write both are kept in a recovery file in the data folder, which restore-swap puts back.\n",
            .runOnPedal = runWithWords<SwapCommand>,
            .checkArguments = SwapCommand::checkArguments },
        { .name = "restore-swap",
            .arguments = { { .word = "FILE", .file = FileUse::read, .fileEnding = "swap" } },
            .summary = "puts back both presets a swap kept",
            .details = "Writes the two presets that a swap kept in its recovery FILE back into their slots, records\n"
                       "and titles, and reads both back to compare.\n",
            .runOnPedal = runWithWords<RestoreSwapCommand> },
        { .name = "response",
            .arguments = { { .word = "RECORD_FILE", .file = FileUse::read } },
            .options = { { .name = "--eq", .valueWord = "TYPE" }, { .name = "--coefficients" } },
            .summary = "the EQ response of a " + recordBytes + "-byte preset record, as CSV",
            .details = "Prints the 600-point response (frequency_hz,left_db,right_db) of the chosen EQ, or with\n"
                       "--coefficients the coefficient lists of its sections. TYPE is parametric, simple, vintage or\n"
                       "combined; without --eq, the EQ mode the record names.\n",
            .runOnFiles =
                [](const CliOptions& options, std::FILE* out) {
                    // The lambda runs after the table is complete, so looking up its own entry
                    // works. The same lookup while the static was still being built would enter
                    // its initialisation again, which is undefined. If the entry is renamed, this
                    // word must change too, or find returns null. The text handed on is
                    // "calyra-cli response RECORD_FILE [--eq TYPE] [--coefficients]".
                    return ResponseCommand::run(
                        options.arguments, out, stderr, "calyra-cli " + CliCommand::find("response")->synopsis());
                },
            .readsItsOwnWords = true },
        { .name = "help",
            .arguments = { { .word = "COMMAND", .optional = true, .namesACommand = true } },
            .summary = "this text, or one command's help",
            .details = "Prints the usage, or one command's help.\n" },
    };
    return commands;
}

// Compares whole names, upper and lower case apart, so neither "Info" nor an empty word matches an
// entry. Callers must check for null; CliApp turns it into a usage error, both for a command and
// for a help topic. If two entries had the same name, the first would win and the second could not
// be reached.
const CliCommand* CliCommand::find(const std::string& name)
{
    for (const CliCommand& command : all())
        if (name == command.name)
            return &command;
    return nullptr;
}

// Builds the usage line from the entry, without the program's name. For write-preset the result is
// "write-preset N FILE [--title TEXT]", and for help it is "help [COMMAND]".
std::string CliCommand::synopsis() const
{
    std::string text = name;
    // Only optional puts an argument in brackets. One that may be left out with --json is still
    // shown bare, so read-preset gives "read-preset N FILE".
    for (const Argument& argument : arguments)
        text += argument.optional ? std::string(" [") + argument.word + "]" : std::string(" ") + argument.word;
    // An option may always be left out, so it is bracketed, together with the word for its value
    // when it takes one.
    for (const Option& option : options)
        text += std::string(" [") + option.name
            + (option.valueWord != nullptr ? std::string(" ") + option.valueWord : "") + "]";
    return text;
}

// Puts "takes" between the name and the rest of the synopsis, so swap gives "swap takes A B". The
// part cut off is exactly the name, which leaves the space before the first word in place. When
// nothing follows the name, substr starts at the very end, which is allowed and gives an empty
// string.
std::string CliCommand::wordsTaken() const
{
    return std::string(name) + " takes" + synopsis().substr(std::string(name).size());
}

// The lower bound for the count check in CliApp. An argument that --json makes unnecessary is not
// counted, because the bound is worked out without knowing whether --json was given. So
// read-preset needs at least 1 word, the number, although its synopsis shows 2.
std::size_t CliCommand::fewestWords() const
{
    std::size_t count = 0;
    for (const Argument& argument : arguments)
        if (!argument.optional && !argument.leftOutWithJson)
            ++count;
    return count;
}

// The upper bound for the same check. A command's own options are still among the words counted,
// so they have to fit under it as well. It limits only the total: four plain words pass for
// write-preset, and what each word means is not looked at here.
std::size_t CliCommand::mostWords() const
{
    // Each argument counts once whether optional or not, and each option counts once, or twice
    // with its value. That makes 2 + 2 = 4 for write-preset and 1 + 1 + 1 = 3 for update.
    std::size_t count = arguments.size();
    for (const Option& option : options)
        count += option.valueWord != nullptr ? 2 : 1;
    return count;
}

// Leaves out the command's own options and their values, keeping the order of the rest, so that a
// word's position matches its place in arguments. For write-preset, the words 3 --title Lead
// a.json become 3 and a.json.
std::vector<std::string> CliCommand::argumentWords(const std::vector<std::string>& words) const
{
    std::vector<std::string> argumentsGiven;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const Option* option = nullptr;
        // Only this command's options are looked for. A word that looks like an option but is not
        // in the list stays an argument, so rename can take a title such as --title.
        for (const Option& own : options)
            if (words[index] == own.name)
                option = &own;
        // An option's value is skipped without being looked at, even if it reads like another
        // option. When the value is missing at the end, the index passes the size of the list, and
        // the loop's less-than test still ends it.
        if (option == nullptr)
            argumentsGiven.push_back(words[index]);
        else if (option->valueWord != nullptr)
            ++index;
    }
    return argumentsGiven;
}

// Gives the words that stand where the table has a file of the given use, in the order they were
// typed. CliApp asks for the files read before it runs a command, and for the files written before
// it opens a session. For diff, both words come back for read and none for written.
std::vector<std::string> CliCommand::filesTo(FileUse use, const std::vector<std::string>& words) const
{
    // Options must go first, since the pairing below is by position. With --title Lead typed
    // before the file, Lead would otherwise be taken for the file of write-preset.
    const std::vector<std::string> argumentsGiven = argumentWords(words);
    std::vector<std::string> files;
    // The loop stops at the shorter of the two lists. A backup given no FILE yields an empty list,
    // and surplus words are passed over, which matters for response, whose words are not counted
    // beforehand.
    for (std::size_t index = 0; index < argumentsGiven.size() && index < arguments.size(); ++index)
        if (arguments[index].file == use)
            files.push_back(argumentsGiven[index]);
    return files;
}

} // namespace calyra
