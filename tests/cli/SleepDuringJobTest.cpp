/*
 * Starts the built calyra-cli as a child process on a simulated restore and checks how it keeps
 * the computer awake, once against a system bus that lists the lock and once against one that
 * stays silent. Both tests set up the bus and the scratch home before the fork, because the child
 * gets its environment from this process when it starts. The parent then watches from outside,
 * through the bus's list of locks or a file of error output, and judges the exit status after the
 * child has been reaped.
 */
#include "tests/support/BackupFileBytes.h"
#include "tests/support/PrivateSystemBus.h"
#include "tests/support/ScratchHome.h"
#include "tests/support/SilentSystemBus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace calyra {
namespace {

// A restore of the simulated pedal run as a shell runs it: logind lists the
// program's lock while the restore runs, and none once it has ended.
TEST(SleepDuringJob, TheLockIsHeldWhileARestoreRunsAndGoneAfter)
{
    test::PrivateSystemBus bus(true);
    if (!bus.logindAnswers())
        GTEST_SKIP() << test::noLogindMock;
    test::ScratchHome home;
    const std::filesystem::path backup = home.path() / "Gig set.bkp";
    const auto bytes = test::backupFileBytes(3);
    // The temporary stream closes at the end of this statement, so the file is whole on disk
    // before the child opens it.
    std::ofstream(backup, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(nothing, STDERR_FILENO);
        ::execl(CALYRA_CLI_PATH, "calyra-cli", "--simulate", "restore", backup.c_str(), nullptr);
        ::_exit(127);
    }
    std::vector<test::Inhibitor> during;
    // At most 500 looks with 5 ms between them, about 2.5 seconds of waiting. A list that could
    // not be had counts as an empty one and is asked for again.
    for (int attempt = 0; attempt < 500 && during.empty(); ++attempt) {
        during = bus.listed().value_or(std::vector<test::Inhibitor> {});
        if (during.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Reaping comes before the last look at the locks, so that look cannot catch a program that is
    // still ending.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(during, (std::vector<test::Inhibitor> { { "sleep:shutdown:idle", "Calyra", "restore", "block" } }));
    EXPECT_TRUE(bus.listedOnceSettled(0).empty());
}

// A system bus that takes the call in and never answers holds the restore
// up for a second at most: it goes on, and the log says the computer may
// sleep during it.
TEST(SleepDuringJob, ABusThatNeverAnswersLeavesTheRestoreGoingOnWithAWord)
{
    test::SilentSystemBus bus;
    ASSERT_TRUE(bus.running());
    test::ScratchHome home;
    const std::filesystem::path backup = home.path() / "Gig set.bkp";
    const auto bytes = test::backupFileBytes(3);
    std::ofstream(backup, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::filesystem::path errors = home.path() / "errors.txt";

    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_RDWR);
        // A file and not a pipe: the parent reads nothing while it polls, and a full pipe would
        // block the child.
        const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(errorFile, STDERR_FILENO);
        ::execl(CALYRA_CLI_PATH, "calyra-cli", "--simulate", "restore", backup.c_str(), nullptr);
        ::_exit(127);
    }
    // Far less than the bus's own 25 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    int status = 0;
    pid_t ended = 0;
    // With WNOHANG, waitpid gives 0 while the child runs, so `ended` is still 0 after the loop
    // only when the deadline passed.
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the restore was still waiting for the system bus";
    }
    std::stringstream said;
    said << std::ifstream(errors).rdbuf();
    ASSERT_TRUE(WIFEXITED(status)) << said.str();
    EXPECT_EQ(WEXITSTATUS(status), 0) << said.str();
    EXPECT_NE(said.str().find("The computer may sleep during the restore: it could not be kept awake (the system bus "
                              "did not answer within a second). The restore goes on."),
        std::string::npos)
        << said.str();
}

} // namespace
} // namespace calyra
