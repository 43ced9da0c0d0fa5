#pragma once

#include <optional>
#include <string>
#include <vector>

namespace calyra {

// What the command line asks of the window program: `--simulate` (or
// CALYRA_PEDAL=sim) talks to the simulated pedal; `--screenshot FILE` starts,
// connects, saves the window's picture as a PNG, prints the status log and quits.
struct LaunchOptions {
    bool simulate = false;
    std::optional<std::string> screenshotFile;

    // Empty, with the reason in `error`, when `--screenshot` lacks its file.
    static std::optional<LaunchOptions> parse(const std::vector<std::string>& arguments, std::string& error);
};

} // namespace calyra
