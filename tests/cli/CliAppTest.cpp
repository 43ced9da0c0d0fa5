/*
 * Runs the command line program in-process and judges it by exit code, standard output and
 * standard error. runCli takes the words of a command line and returns the first two; a
 * CapturedStandardError, created before the run and released after it, collects the third. Most
 * runs talk to the simulated pedal, with faults injected where a failure is wanted. The exit codes
 * expected are 0 for success, 1 for data errors, 2 for pedal failures, 3 for a refused input file,
 * 4 for a backup that cannot be written and 64 for bad usage.
 */
#include "cli/CliApp.h"
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "cli/CommandHelp.h"
#include "device/PedalGeometry.h"
#include "platform/PlatformText.h"
#include "product/AppSettings.h"
#include "result/ExitCode.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/SystemFiles.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

namespace calyra {
namespace {

using test::CapturedStandardError;
using test::CliRun;
using test::runCli;

TEST(CliApp, InfoPrintsTheSimulatedPedalsIdentity)
{
    const CliRun run = runCli({ "--simulate", "info" });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("serial number: "), std::string::npos);
    // The pattern asks for three dotted numbers and a line end, so the test does not depend on
    // which version the simulator reports.
    EXPECT_TRUE(std::regex_search(run.out, std::regex("firmware version: \\d+\\.\\d+\\.\\d+\n")));
    EXPECT_NE(run.out.find("mode: application\n"), std::string::npos);
}

TEST(CliApp, PresetsPrintsSixtyFourNumberedTitlesAndTracesEveryReport)
{
    const std::string tracePath = ::testing::TempDir() + "calyra-trace.txt";
    // A trace file left by an earlier run has to go first, since naming an existing file for the
    // trace is refused as bad usage.
    std::remove(tracePath.c_str());
    const CliRun run = runCli({ "--simulate", "--trace", tracePath, "presets" });
    ASSERT_EQ(run.exitCode, 0);
    std::istringstream lines(run.out);
    std::string line;
    // std::stoi reads the number in front of each title and ignores the rest. Comparing it with
    // the incremented count demands 1, 2, 3 and so on without gaps or repeats, and the final count
    // must equal the number of presets.
    int count = 0;
    while (std::getline(lines, line))
        EXPECT_EQ(std::stoi(line), ++count);
    EXPECT_EQ(count, PedalGeometry::presetCount);

    std::ifstream trace(tracePath);
    // A trace line holds the direction, the report's length in decimal and its bytes in hex. Two
    // hex digits stand for one byte, so a length of 64 needs 128 digits.
    const std::regex traceLine("[WR] (\\d+) ([0-9a-f]+)");
    // Counts written and read reports together. An exchange is one of each, so 1 + 192 + 3 = 196
    // exchanges make 392 lines; the 192 are three exchanges for each of the 64 presets.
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
    // The same kind of fault can be survived or fatal depending on its count: crc:2 still ends
    // with 0, while crc:6 ends with 1, as does crc:3 given twice. A short write is recovered from,
    // but a timeout at the same place is a pedal failure.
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
    // The folder does not exist, so the file cannot be created even though the pedal answers
    // normally.
    const std::string target = ::testing::TempDir() + "calyra-no-such-folder/x.bkp";
    const CliRun run = runCli({ "--simulate", "backup", target });
    EXPECT_EQ(run.exitCode, 4);
    // Standard output carries the path of a saved backup, so it must stay empty when nothing was
    // saved.
    EXPECT_TRUE(run.out.empty());
}

// Off a terminal, a backup tells its phase and each tenth of the way.
TEST(CliApp, ABackupTellsHowFarItHasCome)
{
    const std::string target = ::testing::TempDir() + "calyra-progress.bkp";
    // With the name still taken, the backup would be saved under another name, and the removal at
    // the end would leave that file behind.
    std::remove(target.c_str());

    CapturedStandardError errors;
    const CliRun run = runCli({ "--simulate", "backup", target });
    const std::string said = errors.release();

    ASSERT_EQ(run.exitCode, 0);
    for (const char* line : { "Reading presets 50%\n", "Reading presets 100%\n" })
        EXPECT_NE(said.find(line), std::string::npos) << line << " in " << said;
    std::remove(target.c_str());
}

// The file named for the trace may be the very backup the command restores.
TEST(CliApp, TheTraceNeverReplacesAFile)
{
    const std::string keep = ::testing::TempDir() + "calyra-keep.bkp";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command runs.
    std::ofstream(keep, std::ios::binary) << "VLMR_BACKUP and the rest";
    // The same path serves as trace and as input. Opening it for the trace would empty it before
    // the restore could read it, so the command line has to be refused first.
    const CliRun run = runCli({ "--simulate", "--trace", keep, "restore", keep });
    EXPECT_EQ(run.exitCode, 64);
    std::ifstream kept(keep, std::ios::binary);
    // Stream buffer iterators take every byte, spaces included, so the comparison covers the whole
    // file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "VLMR_BACKUP and the rest");
    std::remove(keep.c_str());
}

TEST(CliApp, TheTraceIsOnDiskLineByLineWhileTheRunGoesOn)
{
    // Opens the session directly because runCli returns only when the run is over. Here the
    // session is still alive while the trace is read, so a line that had merely been buffered
    // would be missing from the file.
    CliOptions options;
    options.simulate = true;
    options.traceFile = ::testing::TempDir() + "calyra-live-trace.txt";
    std::remove(options.traceFile.c_str());
    const Expected<std::unique_ptr<CliSession>> session = CliSession::open(options, FaultPlan());
    ASSERT_TRUE(session.succeeded()) << session.outcome().context();
    ASSERT_EQ(session.value()->connect(), 0);

    std::ifstream trace(options.traceFile);
    std::string line;
    ASSERT_TRUE(std::getline(trace, line));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with "W ", a report sent to the pedal.
    EXPECT_EQ(line.rfind("W ", 0), 0u) << line;
    std::remove(options.traceFile.c_str());
}

// Each command that reads a file refuses a named pipe at once instead of
// waiting on it for ever; nothing is sent to the pedal.
// A command that opened the pipe would wait for a writer for ever; the test
// waits a generous while for the answer, then lets such a reader go so that
// the run ends as a failure instead of the whole test program hanging.
TEST(CliApp, AReaderGivenAPipeIsABadFileAtOnce)
{
    const std::string pipe = ::testing::TempDir() + "calyra-pipe.bkp";
    std::remove(pipe.c_str());
    if (!test::namedPipesInFolders)
        GTEST_SKIP() << test::noNamedPipes;
    ASSERT_TRUE(test::makeNamedPipe(pipe));
    const std::vector<std::string> cases[] = {
        { "--simulate", "restore", pipe },
        { "package-info", pipe },
        { "--simulate", "update", pipe },
        { "response", pipe },
        { "response", "--eq", "simple", pipe },
        { "--simulate", "write-preset", "1", pipe },
        { "diff", pipe, pipe },
    };
    for (const auto& words : cases) {
        // std::launch::async forces a thread of its own; a deferred task would never become ready
        // in wait_for. Capturing words by reference is fine because run.get() finishes the task
        // within the same loop pass.
        auto run = std::async(std::launch::async, [&words] { return runCli(words).exitCode; });
        if (run.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << ::testing::PrintToString(words) << " opened the pipe and waits for a writer";
            // Keeps releasing until the command has ended, because it may reach the pipe only
            // after one attempt, or open it again, as diff might with the pipe named twice. The
            // future's destructor would otherwise wait for the thread without end.
            while (run.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
                test::releasePipeReader(pipe);
        }
        // Collects the result in both cases, so a command that had to be released is still checked
        // for its exit code.
        EXPECT_EQ(run.get(), 3) << ::testing::PrintToString(words);
    }
    std::remove(pipe.c_str());
}

TEST(CliApp, HelpAndVersionAnswerAndExitZero)
{
    struct Case {
        std::vector<std::string> words;
        const char* startsWith;
    };
    // Both ways of asking for one command's help are covered, "help backup" and "restore --help".
    // Only the beginning of the output is compared, which leaves the version number after
    // "calyra-cli " free to change.
    const Case cases[] = {
        { { "help" }, "Usage: calyra-cli [OPTIONS] COMMAND [ARGUMENTS]\n" },
        { { "--help" }, "Usage: calyra-cli [OPTIONS] COMMAND [ARGUMENTS]\n" },
        { { "-h" }, "Usage: calyra-cli [OPTIONS] COMMAND [ARGUMENTS]\n" },
        { { "help", "backup" }, "Usage: calyra-cli [OPTIONS] backup [FILE]\n" },
        { { "restore", "--help" }, "Usage: calyra-cli [OPTIONS] restore FILE\n" },
        { { "help", "write-preset" }, "Usage: calyra-cli [OPTIONS] write-preset N FILE [--title TEXT]\n" },
        { { "--version" }, "calyra-cli " },
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.words);
        EXPECT_EQ(run.exitCode, 0) << ::testing::PrintToString(c.words);
        EXPECT_EQ(run.out.rfind(c.startsWith, 0), 0u) << run.out;
    }
    // Help for an unknown command is a usage error, and an empty word counts as an unknown
    // command, not as a request for the general help.
    EXPECT_EQ(runCli({ "help", "frob" }).exitCode, 64);
    EXPECT_EQ(runCli({ "help", "" }).exitCode, 64);
}

// The usage names every option that may follow the command, each file the
// program keeps for the user, and where to report a problem.
TEST(CliApp, TheUsageNamesWhatFollowsTheCommandTheFilesKeptAndWhereToReport)
{
    // The expected text includes the line breaks of the usage, so wrapping that paragraph
    // differently fails the test even if the words stay the same.
    const std::string usage = runCli({ "--help" }).out;
    EXPECT_NE(usage.find("These options may\nalso follow the command: --serial, -v, -q, --json, -y, "
                         "--no-backup,\n--no-history, -h, --version."),
        std::string::npos)
        << usage;
    EXPECT_NE(usage.find("~/.local/share/calyra/presets/automatic/\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("~/.local/share/calyra/data/history/SERIAL.history\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("\nReport problems to " + AppSettings::supportEmail() + ".\n"), std::string::npos) << usage;
}

// Standard output holds the command's answer alone; the status log stays on
// standard error, and the link's diagnostics appear there only with --verbose.
TEST(CliApp, OutputIsTheAnswerAloneAndDiagnosticsWaitForVerbose)
{
    for (const char* command : { "presets", "info" }) {
        // Each capture is released before the next one is created, so each string holds the
        // messages of a single run.
        CapturedStandardError quiet;
        const CliRun plain = runCli({ "--simulate", command });
        const std::string quietErrors = quiet.release();
        CapturedStandardError verbose;
        const CliRun loud = runCli({ "--simulate", "--verbose", command });
        const std::string verboseErrors = verbose.release();

        ASSERT_EQ(plain.exitCode, 0) << command;
        // Asking for diagnostics must not alter the answer: a script reading standard output gets
        // the same bytes with or without --verbose.
        EXPECT_EQ(loud.out, plain.out) << command;
        EXPECT_EQ(plain.out.find("Initializing"), std::string::npos) << command;
        EXPECT_EQ(plain.out.find("opened"), std::string::npos) << command;
        EXPECT_EQ(quietErrors.find("Initializing USB communication"), std::string::npos) << command;
        EXPECT_EQ(quietErrors.find("is opened."), std::string::npos) << command;
        EXPECT_NE(verboseErrors.find("VID 4D8 / PID E6AD is opened."), std::string::npos) << command;
        // Preset titles are padded with spaces in the pedal; a line ending in a space would mean
        // the padding had reached the output.
        std::istringstream lines(plain.out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line.empty() || line.back() != ' ') << "'" << line << "'";
    }
}

TEST(CliApp, JsonGivesOneObjectWithTheDocumentedKeys)
{
    const test::PackageFile package(test::PackageBytes().bytes());
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> keys;
    };
    // --json is accepted before the command and after it, and package-info needs no pedal, so it
    // runs without --simulate.
    const Case cases[] = {
        { { "--simulate", "--json", "info" },
            { "\"serial_number\": ", "\"firmware_version\": ", "\"mode\": \"application\"" } },
        { { "--simulate", "presets", "--json" },
            { "{\"presets\": [{\"number\": 1, \"title\": \"", "{\"number\": 64, " } },
        { { "--json", "package-info", package.path().string() },
            { "\"version\": \"", "\"text\": \"",
                "\"mcu_image_size\": ", "\"dsp_bootloader_size\": ", "\"dsp_firmware_size_1\": ",
                "\"dsp_firmware_size_2\": ", "\"block_a_offset\": ", "\"block_b_offset\": " } },
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.words);
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.front(), '{');
        EXPECT_EQ(run.out.substr(run.out.size() - 2), "}\n");
        // Together with the two checks above, a single newline means that the whole object stands
        // on one line, with nothing before or after it.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        for (const std::string& key : c.keys)
            EXPECT_NE(run.out.find(key), std::string::npos) << key << " in " << run.out;
    }
    // Titles read as in the plain list, without the spaces that pad them
    // to 14 bytes.
    const CliRun presets = runCli({ "--simulate", "--json", "presets" });
    EXPECT_NE(presets.out.find("{\"number\": 1, \"title\": \"Clean Sparkle\"}"), std::string::npos) << presets.out;
    EXPECT_NE(presets.out.find("{\"number\": 2, \"title\": \"Warm Jazz\"}"), std::string::npos) << presets.out;
}

// Both the package's description and the update say what is wrong with a
// refused package, before anything is asked of the pedal.
TEST(CliApp, PackageInfoAndUpdateSayWhyAPackageIsRefused)
{
    test::PackageBytes oversized;
    // The flash area holds 3839 * 512 = 1965568 bytes. One byte more is the smallest image that
    // must be refused, and the message quotes both numbers.
    oversized.mcuImage = test::PackageBytes::pattern(3839 * 512 + 1, 5);
    test::PackageBytes good;
    good.mcuImage = test::PackageBytes::pattern(8000, 5);
    // Kept as whole bytes so that the second case can take the first 5000 of them. The image alone
    // is 8000 bytes, so the cut falls well before the end, and the promised size in the message
    // comes from the uncut package.
    const std::vector<std::uint8_t> goodBytes = good.bytes();
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string problem;
    } packages[] = {
        { "oversized", oversized.bytes(), "Block A is 1965569 bytes; the microcontroller's flash area holds 1965568." },
        { "cut short", { goodBytes.begin(), goodBytes.begin() + 5000 },
            "The file ends at byte 5000 where its sizes promise " + std::to_string(goodBytes.size())
                + ": it was cut short." },
    };
    for (const auto& package : packages) {
        const test::PackageFile file(package.bytes);
        for (const std::vector<std::string>& words : std::vector<std::vector<std::string>> {
                 { "package-info", file.path().string() }, { "--simulate", "-y", "update", file.path().string() } }) {
            // The path is the last word and the command stands just before it, so
            // words[words.size() - 2] labels a failure with package-info or update.
            SCOPED_TRACE(std::string(package.name) + ": " + words[words.size() - 2]);
            CapturedStandardError errors;
            const CliRun run = runCli(words);
            const std::string said = errors.release();

            EXPECT_EQ(run.exitCode, 3);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(said.find(package.problem), std::string::npos) << said;
            EXPECT_EQ(said.find("Wrong file"), std::string::npos) << said;
        }
    }
}

TEST(CliApp, EveryHelpTextFitsEightyColumns)
{
    // Takes the commands from CliCommand::all(), so a command added there has its help text
    // measured as well.
    std::vector<std::vector<std::string>> asks { { "--help" } };
    for (const CliCommand& command : CliCommand::all())
        asks.push_back({ "help", command.name });
    for (const auto& words : asks) {
        std::istringstream lines(runCli(words).out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u) << ::testing::PrintToString(words) << ": " << line;
    }
}

// The response command reads its own words; a refusal quotes the command's
// synopsis as the help shows it.
TEST(CliApp, AResponseRefusalQuotesTheSynopsisOfTheHelp)
{
    const test::TemporaryFolder folder;
    const std::string record = (folder.path / "record.bin").string();
    // The record exists and has a full block's size, leaving the unknown option as the reason for
    // the refusal.
    std::ofstream(record, std::ios::binary) << std::string(PedalGeometry::blockSize, '\0');
    CapturedStandardError errors;
    EXPECT_EQ(runCli({ "response", record, "--bogus" }).exitCode, exitUsage);
    EXPECT_EQ(errors.release(),
        "calyra-cli response: unknown option '--bogus'; usage: calyra-cli " + CliCommand::find("response")->synopsis()
            + "\n");
}

TEST(CliApp, TheFaultHelpListsEveryForm)
{
    const std::string usage = runCli({ "--help" }).out;
    // The space after "crc:N " and "status:N " matters: without it, the longer forms "crc:N@K" and
    // "status:N@K" would satisfy the search even if the short ones were missing from the help.
    for (const char* form : { "crc:N ", "status:N ", "crc:N@K", "status:N@K", "timeout@K", "short-write@K",
             "short-reply@K", "unplug@K", "unplug-after@K", "open-refused", "interrupt@K", "terminate@K" })
        EXPECT_NE(usage.find(form), std::string::npos) << form;
        // A closed terminal's signal, where the system has one (Windows has not).
#if defined(SIGHUP)
    EXPECT_NE(usage.find("hangup@K"), std::string::npos);
#else
    EXPECT_EQ(usage.find("hangup@K"), std::string::npos);
#endif
}

// What the terminal says is said in its own words, once: no button to click,
// no USB for a backup file, one line for a failed backup naming its file.
TEST(CliApp, TheTerminalTellsEachThingOnceInItsOwnWords)
{
    const test::TemporaryFolder scratch;
    const std::filesystem::path& folder = scratch.path;
    // A backup made from the simulator serves as the pedal for the rename case, which works on it
    // through --backup-file.
    const std::string standIn = (folder / "stand-in.bkp").string();
    ASSERT_EQ(runCli({ "--simulate", "backup", standIn }).exitCode, 0);

    struct Case {
        std::vector<std::string> words;
        int exitCode;
        // The pieces are joined and compared with everything the run wrote to standard error, so
        // an extra, missing or repeated line fails the case. An empty piece adds nothing, which is
        // how a system without a pedal access hint is handled.
        std::vector<std::string> said;
    };
    const std::string missing = (folder / "no-such-folder" / "x.bkp").string();
    const std::string cutShort = (folder / "cut short.bkp").string();
    std::ofstream(cutShort) << "garbage";
    const std::string wrongFile = (folder / "wrong.bkp").string();
    // 9227 bytes is exactly the size of a backup, so this file passes as complete and is refused
    // for its content. The 7 bytes of "garbage" are refused for their length instead.
    std::ofstream(wrongFile) << std::string(9227, 'x');
    const Case cases[] = {
        { { "--simulate", "--sim-fault", "open-refused", "info" }, 2,
            { "Can't connect to pedal.\n", "> Check the pedal's USB connection, then run the command again.\n",
                platform::pedalAccessHint().empty() ? "" : platform::pedalAccessHint() + "\n" } },
        { { "--backup-file=" + standIn, "rename", "1", "Lead" }, 0,
            { "Write operation successful.\n", "> The preset is saved.\n" } },
        { { "--simulate", "backup", missing }, 4,
            { "Backup failed: cannot write " + missing + ": No such file or directory\n" } },
        { { "--simulate", "-y", "restore", cutShort }, 3,
            { "calyra-cli: the file is cut short: The file is 7 bytes; a backup is 9227 bytes.\n" } },
        { { "--simulate", "-y", "restore", wrongFile }, 3, { "calyra-cli: the file is not a backup\n" } },
    };
    for (const Case& c : cases) {
        CapturedStandardError errors;
        EXPECT_EQ(runCli(c.words).exitCode, c.exitCode);
        const std::string said = errors.release();
        // These are phrases meant for the window; none may turn up in the terminal, whatever the
        // case.
        for (const char* windowWords : { "click", "Initializing USB", "saved to pedal", "Information:", "ERROR" })
            EXPECT_EQ(said.find(windowWords), std::string::npos) << windowWords << " in " << said;
        std::string expected;
        for (const std::string& line : c.said)
            expected += line;
        // Rebuilds the output without the time stamps, which differ from run to run. A line
        // starting with '[' is cut after its first ":  ", a colon and two spaces, so the colons
        // inside a time do not end the stamp early; other lines are kept whole. getline drops the
        // newline, so it is put back.
        std::string withoutStamps;
        std::istringstream lines(said);
        for (std::string line; std::getline(lines, line);)
            withoutStamps += (line.rfind('[', 0) == 0 ? line.substr(line.find(":  ") + 3) : line) + "\n";
        EXPECT_EQ(withoutStamps, expected) << said;
    }
}

TEST(CliApp, ABackupToATakenNameSaysWhichNameItTook)
{
    const test::TemporaryFolder scratch;
    const std::filesystem::path& folder = scratch.path;
    const std::string wanted = (folder / "x.bkp").string();
    ASSERT_EQ(runCli({ "--simulate", "-q", "backup", wanted }).exitCode, 0);

    CapturedStandardError errors;
    // The second run finds the name taken and must succeed by moving on to x_2.bkp. Standard
    // output gives the path really used, so a script can pick it up, and the notice appears even
    // under -q because the file is not where the user asked for it.
    const CliRun second = runCli({ "--simulate", "-q", "backup", wanted });
    const std::string said = errors.release();
    const std::string taken = (folder / "x_2.bkp").string();
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, taken + "\n");
    EXPECT_EQ(said, "calyra-cli: " + wanted + " exists: saved as " + taken + "\n");
}

TEST(CliApp, QuietShowsNothingButAFailure)
{
    const std::string target = ::testing::TempDir() + "calyra-quiet.bkp";
    // A leftover file would make the first backup take another name and say so even under -q, and
    // the case that expects silence would fail.
    std::remove(target.c_str());
    struct Case {
        std::vector<std::string> words;
        bool saysSomething;
    };
    // The quiet option is tried in its long and short forms, before the command and after the file
    // name. The injected timeout makes the last backup fail, which must still be reported.
    const Case cases[] = {
        { { "--simulate", "--quiet", "backup", target }, false },
        { { "-q", "--simulate", "presets" }, false },
        { { "--simulate", "--sim-fault", "timeout@3", "backup", target, "-q" }, true },
    };
    for (const Case& c : cases) {
        CapturedStandardError errors;
        runCli(c.words);
        EXPECT_EQ(errors.release().empty(), !c.saysSomething) << ::testing::PrintToString(c.words);
    }
    std::remove(target.c_str());
}

TEST(CliApp, BadUsageExits64)
{
    // Besides unknown words and surplus arguments, these cover options that depend on each other:
    // --sim-fault needs both a value and --simulate, while --simulate and --backup-file exclude
    // each other. The restore case names a file that does not exist yet expects 64 and not 3, so
    // the words are checked before the file is opened.
    const std::vector<std::string> cases[] = {
        {},
        { "frob" },
        { "--simulate", "--frob", "info" },
        { "--simulate", "--sim-fault", "crc:x", "info" },
        { "--simulate", "--sim-fault" },
        { "--sim-fault", "crc:1", "info" },
        { "--simulate", "info", "extra" },
        { "--simulate", "restore", "no-such.bkp", "extra" },
        { "help", "backup", "restore" },
        { "--simulate", "--backup-file", "pedal.bkp", "presets" },
        { "--backup-file", "", "presets" },
    };
    for (const auto& words : cases)
        EXPECT_EQ(runCli(words).exitCode, 64) << ::testing::PrintToString(words);
}

} // namespace
} // namespace calyra
