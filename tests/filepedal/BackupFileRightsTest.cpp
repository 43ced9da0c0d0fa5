#include "platform/FileLock.h"
#include "tests/filepedal/FilePedalBench.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

// What a POSIX system adds around a backup file: who may read and write it,
// links to it, and saves held back by folder rights and file-size caps.
namespace calyra {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::ConnectedFile;
using test::newRecord;
using test::newTitle;
using test::putPreset;
using test::recordIn;
using test::recordSize;
using test::titleIn;

class BackupFileRights : public ::testing::Test, protected test::BackupFileOnDisk { };

TEST_F(BackupFileRights, ASavedFileKeepsWhoMayReadAndWriteIt)
{
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(file, ownerOnly);
    ConnectedFile bench(file);
    const Bytes record = newRecord();

    ASSERT_EQ(bench.presets().writeOnePreset(3, record.data(), newTitle.data()), Status::ok);

    EXPECT_EQ(fs::status(file).permissions(), ownerOnly);
}

// A link to the backup stays a link: the file it leads to takes the change.
TEST_F(BackupFileRights, SavingThroughALinkChangesTheFileItLeadsTo)
{
    const fs::path link = folder.path() / "link.bkp";
    fs::create_symlink(file, link);
    ConnectedFile bench(link);
    const Bytes record = newRecord();

    ASSERT_EQ(bench.presets().writeOnePreset(3, record.data(), newTitle.data()), Status::ok);

    Bytes expected = original;
    putPreset(expected, 3, record.data(), newTitle.data());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(onDisk(), expected);
    EXPECT_EQ(bench.filePedal().fileName(), "link.bkp");
}

// What keeps a save from reaching the disk. The folder is prepared by the
// test; the process that saves is held back in a child process of its own.
struct SaveObstacle {
    const char* name;
    std::function<void(const fs::path& folder, const fs::path& file)> prepare;
    // Runs in the child before the save; false when it could not be set up.
    std::function<bool()> holdBack;
    const char* reason;
};

void PrintTo(const SaveObstacle& obstacle, std::ostream* out)
{
    *out << obstacle.name;
}

constexpr uid_t nobody = 65534;

// Root may write into any folder: the saving child gives up root first.
const SaveObstacle readOnlyFolder {
    "ReadOnlyFolder",
    [](const fs::path& folder, const fs::path& file) {
        if (::geteuid() == 0 && ::chown(folder.c_str(), nobody, nobody) != 0)
            throw std::runtime_error("the folder could not be given away");
        fs::permissions(
            file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(folder,
            fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec
                | fs::perms::others_read | fs::perms::others_exec);
    },
    [] { return ::geteuid() != 0 || (::setgid(nobody) == 0 && ::setuid(nobody) == 0); },
    "Permission denied",
};

// A disk that fills up while the file is written.
const SaveObstacle fullDisk {
    "FullDisk",
    [](const fs::path&, const fs::path&) {},
    [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit {};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
            return false;
        limit.rlim_cur = 1024;
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    },
    "File too large",
};

std::string escapedForRegex(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        if (std::string("\\.^$|()[]{}*+?").find(c) != std::string::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Runs in the child: writes preset 3, reads it back, and says what came of it
// on the error stream; exits 0 when the write failed as a data error and the
// pedal still holds the file's preset; a later write that changes nothing
// succeeds and clears the failure.
[[noreturn]] void writeInChild(const SaveObstacle& obstacle, ConnectedFile& bench, const Bytes& original)
{
    if (!obstacle.holdBack()) {
        std::fprintf(stderr, "the obstacle could not be set up\n");
        std::exit(2);
    }
    const Bytes record = newRecord();
    const Status written = bench.presets().writeOnePreset(3, record.data(), newTitle.data());
    const Outcome saved = bench.filePedal().lastSaveOutcome();
    OnePresetImage readBack {};
    const Status read = bench.presets().readOnePreset(3, readBack);
    const bool forgotten = Bytes(readBack.begin(), readBack.begin() + recordSize) == recordIn(original, 3);
    std::fprintf(stderr, "write %s, read %s, forgotten %d: %s\n", describe(written), describe(read), forgotten,
        saved.context().c_str());
    const bool reported = written == Status::fileWriteFailed && saved.statusNow() == Status::fileWriteFailed;

    // Writing what the file holds needs no save.
    const Status unchanged
        = bench.presets().writeOnePreset(3, recordIn(original, 3).data(), titleIn(original, 3).data());
    const bool cleared = unchanged == Status::ok && bench.filePedal().lastSaveOutcome().succeeded();
    std::exit(reported && read == Status::ok && forgotten && cleared ? 0 : 1);
}

class BackupFileSaveFailureDeathTest : public ::testing::TestWithParam<SaveObstacle>,
                                       protected test::BackupFileOnDisk { };

// The write ends as a failed save, the file and the folder stay as
// they were, the reason names the file, and the pedal forgets the change.
TEST_P(BackupFileSaveFailureDeathTest, IsReportedAndLeavesTheFileAsItWas)
{
    const SaveObstacle& obstacle = GetParam();
    ConnectedFile bench(file);
    obstacle.prepare(folder.path(), file);

    EXPECT_EXIT(writeInChild(obstacle, bench, original), ::testing::ExitedWithCode(0),
        "write file not written, read ok, forgotten 1: " + escapedForRegex(fs::canonical(file).string()) + ": "
            + obstacle.reason);

    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(onDisk(), original);
    // The lock file of the program that still has the file open, and the file.
    const auto entries = folder.entries();
    EXPECT_EQ(std::set<fs::path>(entries.begin(), entries.end()),
        (std::set<fs::path> { "b.bkp", platform::FileLock::lockFileOf("b.bkp") }));
}

INSTANTIATE_TEST_SUITE_P(Obstacles, BackupFileSaveFailureDeathTest, ::testing::Values(readOnlyFolder, fullDisk),
    [](const ::testing::TestParamInfo<SaveObstacle>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
