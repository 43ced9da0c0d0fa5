#include "cli/CliApp.h"
#include "cli/CliSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

namespace calyra {
namespace {

struct CliRun {
    int exitCode;
    std::string out;
};

CliRun runCli(const std::vector<std::string>& words)
{
    std::FILE* out = std::tmpfile();
    const int exitCode = CliApp::run(words, out);
    std::rewind(out);
    std::string text;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, out)) > 0;)
        text.append(chunk, got);
    std::fclose(out);
    return { exitCode, text };
}

TEST(CliApp, InfoPrintsTheSimulatedPedalsIdentity)
{
    const CliRun run = runCli({ "--simulate", "info" });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("serial number: "), std::string::npos);
    EXPECT_TRUE(std::regex_search(run.out, std::regex("firmware version: \\d+\\.\\d+\\.\\d+\n")));
    EXPECT_NE(run.out.find("mode: application\n"), std::string::npos);
}

TEST(CliApp, PresetsPrintsSixtyFourNumberedTitlesAndTracesEveryReport)
{
    const std::string tracePath = ::testing::TempDir() + "calyra-trace.txt";
    std::remove(tracePath.c_str());
    const CliRun run = runCli({ "--simulate", "--trace", tracePath, "presets" });
    ASSERT_EQ(run.exitCode, 0);
    std::istringstream lines(run.out);
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
        EXPECT_EQ(std::stoi(line), ++count);
    EXPECT_EQ(count, 64);

    std::ifstream trace(tracePath);
    const std::regex traceLine("[WR] (\\d+) ([0-9a-f]+)");
    int reports = 0;
    while (std::getline(trace, line)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, traceLine)) << line;
        EXPECT_EQ(match[2].length(), 2 * std::stol(match[1]));
        ++reports;
    }
    // Two queries' worth of identification fit in the first exchange; then
    // 192 exchanges for the presets and 3 for preset 1 read again.
    EXPECT_EQ(reports, 2 * (1 + 192 + 3));
}

TEST(CliApp, ExitCodesTellDataErrorsFromPedalFailures)
{
    struct Case {
        std::vector<std::string> words;
        int exitCode;
    };
    const Case cases[] = {
        { { "--simulate", "--sim-fault", "crc:6", "info" }, 1 },
        { { "--simulate", "--sim-fault", "crc:2", "info" }, 0 },
        { { "--simulate", "--sim-fault", "open-refused", "info" }, 2 },
        { { "--simulate", "--sim-fault", "short-write@1", "info" }, 0 },
        { { "--simulate", "--sim-fault", "timeout@1", "info" }, 2 },
        { { "--simulate", "--sim-fault", "short-reply@5", "presets" }, 2 },
        { { "--simulate", "--sim-fault", "crc:3", "--sim-fault", "crc:3", "info" }, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(runCli(c.words).exitCode, c.exitCode) << ::testing::PrintToString(c.words);
}

TEST(CliApp, ABackupFileThatCannotBeWrittenHasItsOwnExitCode)
{
    const std::string target = ::testing::TempDir() + "calyra-no-such-folder/x.bkp";
    const CliRun run = runCli({ "--simulate", "backup", target });
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.out.empty());
}

// The file named for the trace may be the very backup the command restores.
TEST(CliApp, TheTraceNeverReplacesAFile)
{
    const std::string keep = ::testing::TempDir() + "calyra-keep.bkp";
    std::ofstream(keep, std::ios::binary) << "VLMR_BACKUP and the rest";
    const CliRun run = runCli({ "--simulate", "--trace", keep, "restore", keep });
    EXPECT_EQ(run.exitCode, 64);
    std::ifstream kept(keep, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "VLMR_BACKUP and the rest");
    std::remove(keep.c_str());
}

TEST(CliApp, TheTraceIsOnDiskLineByLineWhileTheRunGoesOn)
{
    CliOptions options;
    options.simulate = true;
    options.traceFile = ::testing::TempDir() + "calyra-live-trace.txt";
    std::remove(options.traceFile.c_str());
    CliSession session(options, FaultPlan());
    ConnectionOutcome outcome;
    ASSERT_EQ(session.connect(outcome), 0);

    std::ifstream trace(options.traceFile);
    std::string line;
    ASSERT_TRUE(std::getline(trace, line));
    EXPECT_EQ(line.rfind("W ", 0), 0u) << line;
    std::remove(options.traceFile.c_str());
}

TEST(CliApp, BadUsageExits64)
{
    const std::vector<std::string> cases[] = {
        {},
        { "frob" },
        { "--simulate", "--frob", "info" },
        { "--simulate", "--sim-fault", "crc:x", "info" },
        { "--simulate", "--sim-fault" },
        { "--sim-fault", "crc:1", "info" },
        { "--simulate", "info", "extra" },
    };
    for (const auto& words : cases)
        EXPECT_EQ(runCli(words).exitCode, 64) << ::testing::PrintToString(words);
}

} // namespace
} // namespace calyra
