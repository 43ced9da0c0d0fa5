#pragma once

#include <optional>
#include <string>
#include <vector>

namespace calyra {

// What the command line asks of the window program: `--simulate` (or
// CALYRA_PEDAL=sim) talks to the simulated pedal; `--screenshot FILE` starts,
// connects, saves the window's picture as a PNG, prints the status log and
// quits; `--backup-file FILE.bkp` puts a backup file in the pedal's place.
struct LaunchOptions {
    bool simulate = false;
    // `--editor`: the window opens on its editor face.
    bool editor = false;
    // `-v` / `--verbose`: the link's and the editor's diagnostic lines on
    // standard error; without it they go nowhere.
    bool verbose = false;
    std::optional<std::string> screenshotFile;
    std::optional<std::string> backupFile;

    // Empty, with the reason in `error`, when `--screenshot` or
    // `--backup-file` lacks its file.
    static std::optional<LaunchOptions> parse(const std::vector<std::string>& arguments, std::string& error);

    // What `--help` / `-h` or `--version` print, before any window or display
    // is opened; empty when the program is to start as usual.
    static std::optional<std::string> answerWithoutWindow(const std::vector<std::string>& arguments);
    static std::string usage();
};

} // namespace calyra
