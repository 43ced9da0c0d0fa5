/*
 * Checks what calyra-cli says, returns and records when it is asked to stop, or loses the reader
 * of its error output, at a chosen moment. Most tests go through runAs, which forks the program
 * and gathers its error output; the stop comes either from the parent, once a cue has been read,
 * or from a simulated fault that names the request it strikes at. A second command then reads the
 * history the run left in the same scratch home. The test of the question needs a terminal and
 * does its own fork, and the last test calls the stop functions within this process.
 */
#include "platform/StopRequests.h"
#include "platform/UserFolders.h"
#include "presets/SwapRecoveryFile.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/BackupFileBytes.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/ScratchHome.h"
#include "update/LibrarySamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace calyra {
namespace {

#if !defined(_WIN32)

// calyra-cli run as a shell runs it in `folder`, its standard error read as
// it comes, and once it has written `cue` Ctrl+C (SIGINT) sent to it, or its
// standard error closed as `| head` closes it.
struct StoppedRun {
    // Stays -1 when there was no exit to read: the program was ended by a signal, or no pipe could
    // be made.
    int exitCode = -1;
    // The signal that ended the program; 0 when it exited.
    int endingSignal = 0;
    // What was read from standard error; with AtCue::closeErrors it ends with the chunk that
    // completed the cue.
    std::string errors;
};

// What the parent does to the running program when the cue turns up in its error output.
enum class AtCue { interrupt, closeErrors };

// Returns only after the child has ended and been reaped. With an empty `cue` the parent does not
// step in and reads to the end; with an empty `folder` the child keeps this process's working
// directory.
StoppedRun runAs(const std::vector<std::string>& words, const std::string& cue = "", AtCue atCue = AtCue::interrupt,
    const std::filesystem::path& folder = {})
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        // This comes before execv, so a relative CALYRA_CLI_PATH would be looked up from `folder`.
        // An exit code of 127 means the program itself never started.
        if (!folder.empty() && ::chdir(folder.c_str()) != 0)
            ::_exit(127);
        // execv takes pointers to non-const char, hence the casts. The pointers lead into `words`,
        // which must stay unchanged until the call.
        std::vector<char*> argv { const_cast<char*>(CALYRA_CLI_PATH) };
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        ::execv(CALYRA_CLI_PATH, argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    StoppedRun run;
    bool cueSeen = false;
    char chunk[512];
    // The read gives 0 only when no process holds the pipe's write end any more, which is why the
    // parent has closed its own copy. With closeErrors the loop ends at the cue instead, leaving
    // the child still running.
    for (ssize_t got;
         !(cueSeen && atCue == AtCue::closeErrors) && (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        run.errors.append(chunk, static_cast<std::size_t>(got));
        // The search goes over the whole text so far, so a cue split between two reads is still
        // found. `cueSeen` keeps the signal to a single one: a second would be answered as a
        // repeated request.
        if (!cueSeen && !cue.empty() && run.errors.find(cue) != std::string::npos) {
            cueSeen = true;
            if (atCue == AtCue::interrupt)
                ::kill(child, SIGINT);
        }
    }
    ::close(pipeEnds[0]);
    // The read end is already closed here. After closeErrors a child that writes on therefore
    // meets a broken pipe and cannot hang on a full one while the parent waits.
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.endingSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}

StoppedRun interruptAt(const std::vector<std::string>& words, const std::string& cue)
{
    return runAs(words, cue);
}

class StopRequest : public ::testing::Test {
protected:
    // Built anew for each test, so a job's change is number 1 in its history and the expected
    // "revert 1" holds.
    test::ScratchHome home;
};

TEST_F(StopRequest, DuringARestoreTellsWhichPresetsWereWrittenAndWhereTheBackupIs)
{
    const std::filesystem::path backup = home.path() / "Gig set.bkp";
    const auto bytes = test::backupFileBytes(3);
    std::ofstream(backup, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    // The signal crosses from one process to another, so how many presets are written by then
    // varies. The checks below look for the words around the preset numbers and leave the numbers
    // out.
    const StoppedRun run = interruptAt({ "--simulate", "restore", backup.string() }, "Restoring presets 20%");
    EXPECT_EQ(run.exitCode, 130) << run.errors;
    EXPECT_NE(run.errors.find("stopping at the next safe point"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("calyra-cli: stopped. Presets 1 to "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(" now hold those of 'Gig set.bkp'; preset "), std::string::npos) << run.errors;
    // The folder is worked out in this process, so the check also needs the child to find the same
    // user folders from the environment it was given.
    EXPECT_NE(run.errors.find(
                  "The automatic backup " + UserFolders(UserFolders::Environment::current()).automaticBackupFolder()),
        std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("calyra-cli revert 1 puts them back."), std::string::npos) << run.errors;
}

TEST_F(StopRequest, DuringAnUpdateTellsThatThePedalWaitsInItsBootloader)
{
    const test::PackageFile package(test::PackageBytes::newerThanTheSimulatedPedal().bytes());
    const StoppedRun run
        = interruptAt({ "--simulate", "--yes", "update", package.path().string() }, "Pedal rebooting...");
    EXPECT_EQ(run.exitCode, 130) << run.errors;
    EXPECT_NE(run.errors.find("calyra-cli: stopped. The pedal waits in its bootloader; calyra-cli update '"
                  + package.path().string() + "' finishes the job."),
        std::string::npos)
        << run.errors;
}

TEST_F(StopRequest, DuringAReadTellsThatNothingWasChanged)
{
    const StoppedRun run
        = interruptAt({ "--simulate", "backup", (home.path() / "b.bkp").string() }, "Reading presets 10%");
    EXPECT_EQ(run.exitCode, 130) << run.errors;
    EXPECT_NE(run.errors.find("calyra-cli: stopped. Nothing was changed on the pedal."), std::string::npos)
        << run.errors;
    // A stopped read must leave no file under the name asked for, since a partial one could be
    // taken for a full backup.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "b.bkp"));
}

// Where a job stood when the stop came decides what is said: after its last
// write the job is done (exit 0, completed in the history, the stop noted,
// no word of the USB connection); before it, the job stopped. The simulated
// pedal takes the stop in at an exact request: swap reads requests 2 to 13
// and writes 14 to 19, restore-swap writes 7 to 12, write-preset and rename
// 5 to 7, restore 194 to 386, factory-reset 194 to 386, the update's last is
// 245, each followed by reading back or a restart.
struct StopPoint {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // Follows "--sim-fault" on the command line, so the first word is the fault, such as
    // interrupt@10, and the command comes after it. RECORD, BACKUP, PACKAGE and SWAP are replaced
    // by real paths in the test.
    std::vector<std::string> words;
    // 130 for a job that stopped, 0 for one whose last write was already done.
    int exitCode;
    // A part of the error output, not the whole of it.
    const char* said;
    // Looked for in the first line of the history, the newest entry.
    const char* historyEnd;
};

// GoogleTest calls this to show the parameter in its messages, where it would otherwise print the
// bytes of the struct.
void PrintTo(const StopPoint& point, std::ostream* out)
{
    *out << point.name;
}

class StopPoints : public StopRequest, public ::testing::WithParamInterface<StopPoint> { };

// A preset takes three write requests. Swap writes preset 5 in 14 to 16 and preset 3 in 17 to 19:
// a stop at 15 leaves preset 5 in doubt, one at 16 finds it whole and puts preset 3 in doubt, and
// one at 19 comes too late to stop anything. Restore-swap goes the other way round, preset 3 in 7
// to 9 and preset 5 in 10 to 12, so 7 and 10 are the first requests of each.
INSTANTIATE_TEST_SUITE_P(StopRequest, StopPoints,
    ::testing::Values(StopPoint { "SwapBeforeItsFirstWrite", { "interrupt@10", "swap", "3", "5" }, 130,
                          "calyra-cli: stopped. Nothing was written: Preset 3 and Preset 5 are as they were.\n",
                          "stopped by the user" },
        StopPoint { "SwapInItsFirstWrite", { "interrupt@15", "swap", "3", "5" }, 130,
            "calyra-cli: stopped. Preset 3 is as it was; Preset 5 may hold part of what was Preset 3. "
            "calyra-cli revert 1 puts both back as they were.",
            "stopped by the user" },
        StopPoint { "SwapBeforeItsLastWrite", { "interrupt@16", "swap", "3", "5" }, 130,
            "calyra-cli: stopped. Preset 5 now holds what was Preset 3; Preset 3 may hold part of what was Preset 5. "
            "calyra-cli revert 1 puts both back as they were.",
            "stopped by the user" },
        StopPoint { "RestoreSwapBeforeItsFirstWrite", { "interrupt@6", "restore-swap", "SWAP" }, 130,
            "calyra-cli: stopped. Nothing was changed on the pedal.", "" },
        StopPoint { "RestoreSwapInItsFirstWrite", { "interrupt@7", "restore-swap", "SWAP" }, 130,
            "calyra-cli: stopped. Preset 3 may be half written; Preset 5 is as it was; calyra-cli revert 1 puts both "
            "back as they were.",
            "stopped by the user" },
        StopPoint { "RestoreSwapInItsSecondWrite", { "interrupt@10", "restore-swap", "SWAP" }, 130,
            "calyra-cli: stopped. Preset 3 is written back; Preset 5 may be half written; calyra-cli revert 1 puts "
            "both back as they were.",
            "stopped by the user" },
        StopPoint { "SwapAfterItsLastWrite", { "interrupt@19", "swap", "3", "5" }, 0,
            "Both presets were written; they were not read back to check.",
            "completed preset 3 'Blues Crunch', 5 'Country Twang'; the user asked to stop after the last write" },
        StopPoint { "WritePresetAfterItsLastWrite", { "interrupt@7", "write-preset", "4", "RECORD" }, 0,
            "The preset is written.", "completed preset 4" },
        StopPoint { "RenameAfterItsLastWrite", { "interrupt@7", "rename", "4", "Hello" }, 0, "The preset is written.",
            "completed preset 4" },
        StopPoint { "RestoreAfterItsLastWrite", { "interrupt@386", "-y", "restore", "BACKUP" }, 0,
            "All 64 presets are restored.", "completed 64 presets" },
        StopPoint { "FactoryResetInItsRestartWait", { "interrupt@386", "-y", "factory-reset" }, 0,
            "The factory reset is complete; the pedal restarts with its factory presets.", "completed 64 presets" },
        StopPoint { "UpdateInItsRestartWait", { "interrupt@245", "-y", "update", "PACKAGE" }, 0,
            "The firmware was written whole; the pedal restarts into it", "completed" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The files for all the cases are written each time, though a case names one of them at most.
TEST_P(StopPoints, TellWhereTheJobStood)
{
    ASSERT_TRUE(LibrarySamples::write(home.path() / "bin"));
    const std::filesystem::path backup = home.path() / "Gig set.bkp";
    const auto bytes = test::backupFileBytes(3);
    std::ofstream(backup, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::filesystem::path record = home.path() / "record.bin";
    // The record of preset 10, counted from 0 as 9: its 116 bytes alone, without the title.
    std::ofstream(record, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data() + test::backupRecordOffset(9)), 116);
    const test::PackageFile package(test::PackageBytes::newerThanTheSimulatedPedal().bytes());
    // What a swap of presets 3 and 5 kept: two presets of the backup.
    SwapRecovery kept;
    // Presets count from 0 here, so 2 and 4 are the presets 3 and 5 of the expected messages. Each
    // image is the record's 116 bytes followed by the title's 14, 130 in all.
    for (std::size_t slot = 0; slot < 2; ++slot) {
        kept.slots[slot].preset = slot == 0 ? 2 : 4;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(test::backupRecordOffset(kept.slots[slot].preset)), 116,
            kept.slots[slot].image.begin());
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(test::backupTitleOffset(kept.slots[slot].preset)), 14,
            kept.slots[slot].image.begin() + 116);
    }
    const std::filesystem::path swapFile = home.path() / "kept.swap";
    const std::vector<std::uint8_t> swapBytes = SwapRecoveryFile::encode(kept);
    std::ofstream(swapFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(swapBytes.data()), static_cast<std::streamsize>(swapBytes.size()));

    std::vector<std::string> words { "--simulate", "--sim-fault" };
    for (const std::string& word : GetParam().words)
        words.push_back(word == "RECORD" ? record.string()
                : word == "BACKUP"       ? backup.string()
                : word == "PACKAGE"      ? package.path().string()
                : word == "SWAP"         ? swapFile.string()
                                         : word);
    // No cue is given: the fault raises the stop at its exact request, so the outcome does not
    // hang on timing. The program runs in the scratch home, where the samples were written to
    // "bin".
    const StoppedRun run = runAs(words, "", AtCue::interrupt, home.path());
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.errors;
    EXPECT_NE(run.errors.find("stopping at the next safe point"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(GetParam().said), std::string::npos) << run.errors;
    // Compares two truths, so it fails both when a finished job lacks this note and when a stopped
    // one carries it.
    EXPECT_EQ(run.errors.find("calyra-cli: the stop came after the last write.") != std::string::npos,
        GetParam().exitCode == 0)
        << run.errors;
    EXPECT_EQ(run.errors.find("USB"), std::string::npos) << run.errors;
    // A stop the user asked for is no failure to try again.
    EXPECT_EQ(run.errors.find("try again"), std::string::npos) << run.errors;

    // The history lists the newest change first, so the first line is the one this run added.
    const std::string history = test::runCli({ "--simulate", "history" }).out;
    const std::string newest = history.substr(0, history.find('\n'));
    EXPECT_NE(newest.find(GetParam().historyEnd), std::string::npos) << history;
}

// A closed terminal and a request to terminate stop the job where Ctrl+C
// does, with the same words: never the process ended in the middle of an
// exchange, without a word or a history entry.
struct StopSignal {
    const char* name;
    // The value for --sim-fault: which signal comes, and at which request.
    const char* word;
};

void PrintTo(const StopSignal& signal, std::ostream* out)
{
    *out << signal.name;
}

class StopSignals : public StopRequest, public ::testing::WithParamInterface<StopSignal> { };

// The three strike at the same request, so one expected text serves them all and a difference can
// only come from the kind of signal.
INSTANTIATE_TEST_SUITE_P(StopRequest, StopSignals,
    ::testing::Values(StopSignal { "CtrlC", "interrupt@300" }, StopSignal { "Terminate", "terminate@300" },
        StopSignal { "ClosedTerminal", "hangup@300" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_P(StopSignals, StopARestoreAtItsNextSafePoint)
{
    const std::filesystem::path backup = home.path() / "Gig set.bkp";
    const auto bytes = test::backupFileBytes(3);
    std::ofstream(backup, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const StoppedRun run = runAs({ "--simulate", "--sim-fault", GetParam().word, "-y", "restore", backup.string() });
    // Left to its default action, each of these signals would end the process and show up here.
    EXPECT_EQ(run.endingSignal, 0) << run.errors;
    EXPECT_EQ(run.exitCode, 130) << run.errors;
    // At three requests a preset, counted from request 194, 35 presets take 105 requests and bring
    // the count to 299. Request 300 therefore falls within preset 36, the one that may be half
    // written.
    EXPECT_NE(run.errors.find("calyra-cli: stopped. Presets 1 to 35 now hold those of 'Gig set.bkp'; preset 36 may "
                              "be half written"),
        std::string::npos)
        << run.errors;
    const std::string history = test::runCli({ "--simulate", "history" }).out;
    EXPECT_NE(history.find("restore         stopped"), std::string::npos) << history;
}

// `calyra-cli -y update big.fdt 2>&1 | head`: the reader goes away in the
// middle of the flash write, and the update still ends whole.
TEST_F(StopRequest, AReaderThatGoesAwayDuringTheFlashWriteLeavesTheUpdateWhole)
{
    const test::PackageFile package(test::PackageBytes::newerThanTheSimulatedPedal().bytes());
    // Nothing is read after the cue, so how the update ended is judged by the exit status and the
    // history alone.
    const StoppedRun run = runAs(
        { "--simulate", "-y", "update", package.path().string() }, "Verifying firmware 10%", AtCue::closeErrors);
    // A write to a pipe without a reader raises SIGPIPE, which by default ends the process; 0
    // shows that it did not.
    EXPECT_EQ(run.endingSignal, 0);
    EXPECT_EQ(run.exitCode, 0);
    const std::string history = test::runCli({ "--simulate", "history" }).out;
    EXPECT_NE(history.find("firmware-update completed"), std::string::npos) << history;
}

// Before the first change a reader that went away stops the job: nobody
// would see how it ends.
TEST_F(StopRequest, AReaderThatGoesAwayBeforeTheFirstChangeStopsTheUpdate)
{
    const test::PackageFile package(test::PackageBytes::newerThanTheSimulatedPedal().bytes());
    // The cue belongs to the automatic backup, which is read before the update writes anything, so
    // the reader is lost while the pedal is still untouched.
    const StoppedRun run = runAs({ "--simulate", "-y", "update", package.path().string() },
        "Reading presets for the automatic backup 10%", AtCue::closeErrors);
    EXPECT_EQ(run.endingSignal, 0);
    EXPECT_EQ(run.exitCode, 130);
    // No output at all: a job stopped this early leaves no entry, not even a stopped one.
    EXPECT_EQ(test::runCli({ "--simulate", "history" }).out, "");
}

// Ctrl+C at the question, the terminal's own: the program ends at once, and
// nothing is changed, instead of waiting for Enter and going on.
TEST_F(StopRequest, CtrlCAtTheQuestionEndsTheProgramAtOnce)
{
    const std::filesystem::path backup = home.path() / "Gig set.bkp";
    const auto bytes = test::backupFileBytes(3);
    std::ofstream(backup, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // O_NOCTTY keeps this terminal from becoming the controlling terminal of the test process
    // itself.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    // ptsname may hand out a buffer that it uses again, so the name is copied at once, before the
    // fork.
    const std::string terminalName = ::ptsname(terminal);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        // The child has just begun a session of its own and has no controlling terminal. On Linux
        // opening this one makes it that, as it would be for a program started from a shell.
        const int typed = ::open(terminalName.c_str(), O_RDWR);
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(typed, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::execl(CALYRA_CLI_PATH, "calyra-cli", "--simulate", "restore", backup.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string errors;
    char chunk[512];
    // Reads until the question is complete, so that the signal comes while the program waits for
    // its answer and not before.
    for (ssize_t got;
         errors.find("[y/N] ") == std::string::npos && (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        errors.append(chunk, static_cast<std::size_t>(got));
    ::kill(child, SIGINT);

    // Ten seconds is only the limit for a hang; a program that ends at once is noticed within
    // about 20 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        // Still waiting for Enter: the answer it would go on with.
        const ssize_t ignored = ::write(terminal, "n\n", 2);
        (void)ignored;
        ::waitpid(child, &status, 0);
    }
    // The child is gone, so this takes what is left in the pipe and then meets its end, without
    // blocking.
    for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        errors.append(chunk, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    ::close(terminal);
    // `ended` is not updated when the child is reaped after the typed answer, so 0 still tells
    // that Ctrl+C alone did not end it.
    EXPECT_NE(ended, 0) << "the question still waited for Enter after Ctrl+C\n" << errors;
    ASSERT_TRUE(WIFEXITED(status)) << errors;
    EXPECT_EQ(WEXITSTATUS(status), 130) << errors;
    EXPECT_NE(errors.find("calyra-cli: stopped at the question. Nothing was changed."), std::string::npos) << errors;
    EXPECT_EQ(test::runCli({ "--simulate", "history" }).out, "");
}

#endif

// What the handler does with each signal: the first asks for the stop, any
// later one is refused with a word.
TEST(StopRequests, ASecondRequestWhileStoppingIsRefused)
{
    // The first text is written for the request that is accepted, the second for one that comes
    // while a stop is already under way.
    platform::catchStopRequests("stopping\n", "already stopping\n");
    test::CapturedStandardError errors;
    EXPECT_FALSE(platform::stopRequested());
    platform::requestStop();
    EXPECT_TRUE(platform::stopRequested());
    platform::requestStop();
    // Compares the whole output, so a text written twice or in the other order fails as well.
    EXPECT_EQ(errors.release(), "stopping\nalready stopping\n");
    // The request is state of the whole process; left standing, it would be seen by a test that
    // runs later in the same program.
    platform::clearStopRequest();
}

} // namespace
} // namespace calyra
