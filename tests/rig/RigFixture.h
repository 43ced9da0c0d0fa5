#pragma once

#include "tests/support/SimulatedPedalOptions.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/rig/PedalRig.h"
#include "tests/support/rig/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace calyra::test {

namespace fs = std::filesystem;

// A rig of its own for each case, and a home folder of its own for the
// programs it runs (their automatic backups and history).
class RigFixture : public ::testing::Test {
protected:
    ProgramRun::Environment environment() const
    {
        ProgramRun::Environment changes = rig.environment();
        changes.push_back({ "HOME", home.path.string() });
        changes.push_back({ "XDG_DATA_HOME", (home.path / ".local/share").string() });
        return changes;
    }

    // calyra-cli with these words, as a user runs it in the home folder.
    ProgramRun::Result cli(std::vector<std::string> words, std::vector<std::string> prefix = {})
    {
        std::vector<std::string> command = std::move(prefix);
        command.push_back(CALYRA_CLI_PATH);
        command.insert(command.end(), words.begin(), words.end());
        return ProgramRun::run(command, environment(), home.path.string());
    }

    // The same words against the simulated pedal in the program, with the
    // same fault words, in a home of its own so that its history and
    // backups stay apart; `options` go before the words.
    ProgramRun::Result simulated(const std::vector<std::string>& words, const std::vector<std::string>& faults,
        std::vector<std::string> options = {})
    {
        TemporaryFolder simulatedHome;
        copyWorkFiles(simulatedHome.path);
        std::vector<std::string> command = { CALYRA_CLI_PATH, "--simulate" };
        for (const std::string& fault : faults)
            command.insert(command.end(), { "--sim-fault", fault });
        command.insert(command.end(), options.begin(), options.end());
        command.insert(command.end(), words.begin(), words.end());
        return ProgramRun::run(command,
            { { "HOME", simulatedHome.path.string() },
                { "XDG_DATA_HOME", (simulatedHome.path / ".local/share").string() } },
            simulatedHome.path.string());
    }

    // The words against the simulated pedal, its reports traced: what the
    // real path must send and receive.
    std::vector<EmulatedPedal::NodeReport> simulatedTrace(const std::vector<std::string>& words)
    {
        const fs::path trace = home.path / ".simulated.trace";
        const ProgramRun::Result traced = simulated(words, {}, { "--trace", trace.string() });
        EXPECT_EQ(traced.exitCode, 0) << traced.err;
        std::vector<EmulatedPedal::NodeReport> reports;
        std::ifstream file(trace);
        for (std::string line; std::getline(file, line);) {
            std::istringstream fields(line);
            char direction = 0;
            std::size_t length = 0;
            std::string hex;
            fields >> direction >> length >> hex;
            EmulatedPedal::NodeReport report { direction, {} };
            for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
                report.bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)));
            reports.push_back(report);
        }
        return reports;
    }

    // The files a case gives the program (a backup, a package, the
    // libraries under bin/), copied into another working folder.
    void copyWorkFiles(const fs::path& to) const
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(home.path))
            if (entry.path().filename().string()[0] != '.')
                fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
    }

    TemporaryFolder home;
    PedalRig rig;
};

} // namespace calyra::test
