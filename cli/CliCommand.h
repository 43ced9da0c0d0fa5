#pragma once

#include "cli/CliOptions.h"
#include "cli/CliSession.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace calyra {

// One command of calyra-cli, declared once: its words, the files it reads and
// writes, how it meets the pedal, its help and how it runs. The usage text,
// each command's help, the checks made before the pedal is opened and the
// bash completion are all read from these rows.
struct CliCommand {
    enum class FileUse { none, read, written };

    // One word the command takes, in the order it takes them.
    struct Argument {
        // As the help shows it: FILE, N, RECORD_FILE.
        const char* word;
        bool optional = false;
        // Shown as needed, yet left out when --json sends the answer to
        // standard output instead of a file.
        bool leftOutWithJson = false;
        FileUse file = FileUse::none;
        // The ending of the files the argument is meant for ("bkp", "fdt",
        // "swap"); empty for a file of any name.
        const char* fileEnding = "";
        // The name of another command, as `help COMMAND` takes it.
        bool namesACommand = false;
    };

    // An option only this command takes; it stands among the command's words.
    struct Option {
        const char* name;
        // Null for a switch; the word the help shows for its value otherwise.
        const char* valueWord = nullptr;
    };

    const char* name;
    std::vector<Argument> arguments = {};
    std::vector<Option> options = {};
    // Its line in the usage text, and the paragraph `help COMMAND` shows.
    std::string summary;
    std::string details;

    // Runs with the pedal, or the backup file in its place, opened.
    int (*runOnPedal)(CliSession& session, const CliOptions& options, std::FILE* out) = nullptr;
    // Runs on files alone; no pedal is opened. `help`, answered before any
    // command runs, has neither.
    int (*runOnFiles)(const CliOptions& options, std::FILE* out) = nullptr;
    // A one-line reason when the words cannot be right, looked at before any
    // file or the pedal is; null for a command whose words need no check.
    std::string (*checkArguments)(const std::vector<std::string>& arguments) = nullptr;
    // What a wrong number of words is told; null for the common sentence.
    const char* wrongCountText = nullptr;
    // Reads its words itself and says in its own words what is wrong with them.
    bool readsItsOwnWords = false;
    // Firmware update, library update and factory reset need the pedal itself,
    // never a backup file in its place.
    bool needsThePedalItself = false;
    // Shows every pedal attached when none is named; any other command talks
    // to one and needs it named among several.
    bool showsEveryPedal = false;
    // Changes nothing, so it may read a backup file that another program is
    // changing, without waiting for its lock or stopping that change.
    bool onlyReads = false;

    // "update FILE [--allow-older] [--allow-reinstall]".
    std::string synopsis() const;
    // "update takes FILE [--allow-older] [--allow-reinstall]": what is told
    // when the words are not what the command takes.
    std::string wordsTaken() const;
    std::size_t fewestWords() const;
    std::size_t mostWords() const;
    // The words that are the command's arguments, its own options and their
    // values left out, in the order given.
    std::vector<std::string> argumentWords(const std::vector<std::string>& words) const;
    // The argument words that name a file the command reads (or writes).
    std::vector<std::string> filesTo(FileUse use, const std::vector<std::string>& words) const;

    static const std::vector<CliCommand>& all();
    // Null for a name no command has.
    static const CliCommand* find(const std::string& name);
};

} // namespace calyra
