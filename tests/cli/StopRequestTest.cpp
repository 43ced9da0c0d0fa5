#include "platform/StopRequests.h"
#include "platform/UserFolders.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/BackupFileBytes.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/ScratchHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace calyra {
namespace {

#if !defined(_WIN32)

// calyra-cli run as a shell runs it, its standard error read as it comes,
// and Ctrl+C (SIGINT) sent once it has written `cue`.
struct StoppedRun {
    int exitCode = -1;
    std::string errors;
};

StoppedRun interruptAt(const std::vector<std::string>& words, const std::string& cue)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        std::vector<char*> argv { const_cast<char*>(CALYRA_CLI_PATH) };
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        ::execv(CALYRA_CLI_PATH, argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    StoppedRun run;
    bool sent = false;
    char chunk[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        run.errors.append(chunk, static_cast<std::size_t>(got));
        if (!sent && run.errors.find(cue) != std::string::npos) {
            ::kill(child, SIGINT);
            sent = true;
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class StopRequest : public ::testing::Test {
protected:
    test::ScratchHome home;
};

TEST_F(StopRequest, DuringARestoreTellsWhichPresetsWereWrittenAndWhereTheBackupIs)
{
    const std::filesystem::path backup = home.path() / "Gig set.bkp";
    const auto bytes = test::backupFileBytes(3);
    std::ofstream(backup, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const StoppedRun run = interruptAt({ "--simulate", "restore", backup.string() }, "Restoring presets 20%");
    EXPECT_EQ(run.exitCode, 130) << run.errors;
    EXPECT_NE(run.errors.find("stopping at the next safe point"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("calyra-cli: stopped. Presets 1 to "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(" now hold those of 'Gig set.bkp'; preset "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(
                  "The automatic backup " + UserFolders(UserFolders::Environment::current()).automaticBackupFolder()),
        std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("calyra-cli revert 1 puts them back."), std::string::npos) << run.errors;
}

TEST_F(StopRequest, DuringAnUpdateTellsThatThePedalWaitsInItsBootloader)
{
    // 2.2.0, newer than the simulated pedal's 2.1.4.
    test::PackageBytes newer;
    newer.versionByte1 = 0x22;
    newer.versionByte2 = 0;
    const test::PackageFile package(newer.bytes());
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
    EXPECT_FALSE(std::filesystem::exists(home.path() / "b.bkp"));
}

#endif

// What the handler does with each signal: the first asks for the stop, any
// later one is refused with a word.
TEST(StopRequests, ASecondRequestWhileStoppingIsRefused)
{
    platform::catchStopRequests("stopping\n", "already stopping\n");
    test::CapturedStandardError errors;
    EXPECT_FALSE(platform::stopRequested());
    platform::requestStop();
    EXPECT_TRUE(platform::stopRequested());
    platform::requestStop();
    EXPECT_EQ(errors.release(), "stopping\nalready stopping\n");
    platform::clearStopRequest();
}

} // namespace
} // namespace calyra
