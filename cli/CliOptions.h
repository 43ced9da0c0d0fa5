#pragma once

#include <optional>
#include <string>
#include <vector>

namespace calyra {

// calyra-cli [OPTIONS] COMMAND [ARGUMENTS...], read as GNU tools read their
// words: `--trace=FILE` or `--trace FILE`, `-v` for `--verbose`, and `--`
// ending the options, so that `rename 1 -- --json` names a preset "--json".
// The options marked so may also follow the command.
struct CliOptions {
    // One option of the table below: every option is read, and described in
    // --help and the manual page, from its one row.
    struct Option {
        const char* longName;
        // Null where the option has no one-letter form.
        const char* shortName;
        // Null for a switch; the word the help shows for its value otherwise.
        const char* valueName;
        bool mayFollowCommand;
        // Its help, in lines that fit an 80-column terminal beside the option.
        const char* help;
        void (*apply)(CliOptions& options, const std::string& value);
    };
    static const std::vector<Option>& table();

    bool simulate = false;
    std::string traceFile;
    std::vector<std::string> faultWords;
    // Further simulated pedals: SERIAL or SERIAL:bootloader each.
    std::vector<std::string> simulatedPedalWords;
    // The pedal a command talks to, by serial number or device path
    // (--serial, else CALYRA_PEDAL_SERIAL); empty names none.
    std::string serial;
    // A backup file in the pedal's place; empty for a pedal.
    std::string backupFile;
    // The link's diagnostic lines on standard error.
    bool verbose = false;
    // No status lines or progress; a failing command's lines still show.
    bool quiet = false;
    // info, presets and package-info print one JSON object.
    bool json = false;
    // Restore, factory-reset, library-update and update go on without asking.
    bool yes = false;
    // They go on without an automatic backup when the presets cannot be read.
    bool noBackup = false;
    // Changes go on without a history entry when the history cannot be written.
    bool noHistory = false;
    bool help = false;
    bool version = false;
    // Empty with --help or --version alone.
    std::string command;
    std::vector<std::string> arguments;

    // Parses the words after the program name; on bad usage returns false
    // with a one-line explanation in `error`.
    static bool parse(const std::vector<std::string>& words, CliOptions& options, std::string& error);

    // The serial number of a --sim-pedal word; empty when it is not one.
    static std::optional<std::string> simulatedPedalSerial(const std::string& word);
    static constexpr const char* bootloaderSuffix = ":bootloader";

private:
    enum class Taken { no, yes, failed };
    // Takes `words[index]` (and its value) when it is an option allowed where
    // it stands; `index` then points at the last word taken.
    Taken takeOption(const std::vector<std::string>& words, std::size_t& index, bool afterCommand, std::string& error);
    bool checkChoices(std::string& error);
};

} // namespace calyra
