#include "cli/TerminalWording.h"

#include <cstring>

namespace calyra {

namespace {

struct Rewording {
    // The beginning of the window's text; what follows it is kept.
    const char* windowWords;
    // Null where the terminal does not show the text at all.
    const char* terminalWords;
};

const Rewording rewordings[] = {
    // Connecting: the terminal says only what went wrong.
    { "Initializing USB communication ...", nullptr },
    { "Initialization OK. Connecting ...", nullptr },
    { "> Check pedal - USB port connection then click 'Connect'.",
        "> Check the pedal's USB connection, then run the command again." },
    { "> Recycle power to your pedal, wait for 3 seconds, then click 'Connect'.",
        "> Switch the pedal off and on, wait 3 seconds, then run the command again." },
    { "Preset read failed. Check USB connection", nullptr },
    // Preset writes go to the pedal or to the backup file in its place.
    { "> Param setting as displayed has been saved to pedal.", "> The preset is saved." },
    { "> Param setting as was saved in your pedal is now displayed.", nullptr },
    { "Write operation failed - please try again.", nullptr },
    { "Data errors detected while writing preset data", nullptr },
    { "Swap operation failed - please try again.", nullptr },
    { "Data errors detected while swapping presets", nullptr },
    // A backup: its file's name is the command's answer; a failure is one line.
    { "Backup complete. Backup file location: ", nullptr },
    { "The backup file could not be written. ", nullptr },
    { "Backup operation failed. File can not be written: ", "Backup failed: cannot write " },
    { "Errors detected while reading preset data", nullptr },
    { "Failed to create backup file.", nullptr },
    { "Restore failed - please try again.", nullptr },
    // A file that is no backup: the command's own line says why, once.
    { "The backup file could not be opened (", nullptr },
    { "> Restore operation failed, the file could not be opened.", nullptr },
    { "This backup file is cut short.", nullptr },
    { "> Restore operation failed, the backup file is cut short.", nullptr },
    { "Error: wrong file has been loaded.", nullptr },
    { "> Restore operation failed, wrong file was loaded.", nullptr },
};

} // namespace

std::optional<std::string> TerminalWording::reworded(const std::string& windowText)
{
    for (const Rewording& rewording : rewordings) {
        const std::size_t length = std::strlen(rewording.windowWords);
        if (windowText.compare(0, length, rewording.windowWords) != 0)
            continue;
        if (rewording.terminalWords == nullptr)
            return std::nullopt;
        return rewording.terminalWords + windowText.substr(length);
    }
    return windowText;
}

} // namespace calyra
