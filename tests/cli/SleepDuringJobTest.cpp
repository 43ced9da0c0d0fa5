#include "tests/support/BackupFileBytes.h"
#include "tests/support/PrivateSystemBus.h"
#include "tests/support/ScratchHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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
    for (int attempt = 0; attempt < 500 && during.empty(); ++attempt) {
        during = bus.listed().value_or(std::vector<test::Inhibitor> {});
        if (during.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(during, (std::vector<test::Inhibitor> { { "sleep:shutdown:idle", "Calyra", "restore", "block" } }));
    EXPECT_TRUE(bus.listedOnceSettled(0).empty());
}

} // namespace
} // namespace calyra
