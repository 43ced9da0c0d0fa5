#include "tests/support/BackupFileBytes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/rig/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace calyra {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::string>;
using test::fileBytes;
using test::writeBytes;

// Exit code of the script when no small disk could be made here.
constexpr int noSmallDisk = 90;

// A disk of 64 KiB (a tmpfs in a mount namespace of its own, which needs no
// root) holding what `start` holds and a filler of `fillerKiB`, the program
// run on it, and what the disk held at the end copied into `after`.
const char* const onASmallDisk = R"(
mount -t tmpfs -o size=64k tmpfs disk || exit 90
cp -R start/. disk/
head -c "$FILLER" /dev/zero > disk/filler
"$@"
code=$?
cp -R disk/. after/
exit $code
)";

// Where the history cannot be written, the change is refused before it
// begins in one line with the reason and the fix; --no-history goes on.
class HistoryOutOfReach : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : { "start", "disk", "after", "home" })
            fs::create_directory(folder.path / name);
        writeBytes(folder.path / "other.bkp", test::backupFileBytes(9));
    }

    test::ProgramRun::Result onSmallDisk(int fillerKiB, Words words)
    {
        fs::remove_all(folder.path / "after");
        fs::create_directory(folder.path / "after");
        words.insert(words.begin(), { "/usr/bin/unshare", "-rm", "sh", "-c", onASmallDisk, "sh", CALYRA_CLI_PATH });
        return test::ProgramRun::run(words,
            { { "HOME", (folder.path / "home").string() },
                { "XDG_DATA_HOME", (folder.path / "disk" / "data").string() },
                { "FILLER", std::to_string(fillerKiB * 1024) } },
            folder.path.string());
    }

    test::TemporaryFolder folder;
    const Bytes original = test::backupFileBytes(3);
};

// The file's save fits on the disk, its history's next entry does not.
TEST_F(HistoryOutOfReach, AFullDiskUnderABackupFile)
{
    writeBytes(folder.path / "start" / "pedal.bkp", original);
    const test::ProgramRun::Result refused
        = onSmallDisk(36, { "-q", "--backup-file", "disk/pedal.bkp", "rename", "5", "Hello" });
    if (refused.exitCode == noSmallDisk)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << refused.err;
    EXPECT_EQ(refused.exitCode, 4) << refused.err;
    EXPECT_EQ(refused.err,
        "calyra-cli: the history disk/pedal.bkp.history cannot be written (no room left on the disk for its next "
        "entry); make room on the disk; nothing was changed. --no-history goes on without an entry.\n");
    EXPECT_EQ(fileBytes(folder.path / "after" / "pedal.bkp"), original);
    EXPECT_FALSE(fs::exists(folder.path / "after" / "pedal.bkp.history"));

    const test::ProgramRun::Result without
        = onSmallDisk(36, { "-q", "--no-history", "--backup-file", "disk/pedal.bkp", "rename", "5", "Hello" });
    EXPECT_EQ(without.exitCode, 0) << without.err;
    EXPECT_NE(fileBytes(folder.path / "after" / "pedal.bkp"), original);
}

// A file that was no history is moved aside before the disk is found full:
// the refusal still tells where it went, and no new history is left behind.
TEST_F(HistoryOutOfReach, AFileThatIsNoHistoryMovedAsideOnAFullDiskIsTold)
{
    writeBytes(folder.path / "start" / "pedal.bkp", original);
    const Bytes notes = { 'n', 'o', 't', 'e', 's' };
    writeBytes(folder.path / "start" / "pedal.bkp.history", notes);
    const test::ProgramRun::Result refused
        = onSmallDisk(36, { "--backup-file", "disk/pedal.bkp", "rename", "5", "Hello" });
    if (refused.exitCode == noSmallDisk)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << refused.err;
    EXPECT_EQ(refused.exitCode, 4) << refused.err;
    EXPECT_NE(refused.err.find("The history disk/pedal.bkp.history was no history file: it was moved aside to "
                               "disk/pedal.bkp.history.not-a-history.\n"),
        std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("no room left on the disk for its next entry"), std::string::npos) << refused.err;
    EXPECT_EQ(fileBytes(folder.path / "after" / "pedal.bkp.history.not-a-history"), notes);
    EXPECT_FALSE(fs::exists(folder.path / "after" / "pedal.bkp.history"));
    EXPECT_EQ(fileBytes(folder.path / "after" / "pedal.bkp"), original);
}

// The automatic backup before a restore fits, the history's entry does not:
// the restore never begins, and the backup stays.
TEST_F(HistoryOutOfReach, AFullDiskUnderTheUsersData)
{
    const test::ProgramRun::Result refused = onSmallDisk(48, { "-q", "--simulate", "-y", "restore", "other.bkp" });
    if (refused.exitCode == noSmallDisk)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << refused.err;
    EXPECT_EQ(refused.exitCode, 4) << refused.err;
    // The reason and the fix in the first line; the status lines of the
    // job that failed follow, as -q keeps them for a failure.
    const fs::path data = folder.path / "disk" / "data" / "calyra";
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n') + 1),
        "calyra-cli: the history " + (data / "data" / "history" / "VL4821.history").string()
            + " cannot be written (no room left on the disk for its next entry); make room on the disk; nothing was "
              "changed. --no-history goes on without an entry.\n")
        << refused.err;
    EXPECT_EQ(refused.err.find("Restoring"), std::string::npos) << refused.err;
    int automaticBackups = 0;
    for (const auto& item : fs::directory_iterator(folder.path / "after" / "data" / "calyra" / "presets" / "automatic"))
        automaticBackups += fs::file_size(item.path()) == 9227 ? 1 : 0;
    EXPECT_EQ(automaticBackups, 1);
    // The check of the history leaves no empty history behind.
    EXPECT_FALSE(fs::exists(folder.path / "after" / "data" / "calyra" / "data" / "history" / "VL4821.history"));

    // Without the history, the restore makes its backup and goes on.
    const test::ProgramRun::Result without
        = onSmallDisk(36, { "-q", "--no-history", "--simulate", "-y", "restore", "other.bkp" });
    EXPECT_EQ(without.exitCode, 0) << without.err;
}

// A history its user may not write (root may write any file: the program is
// then run as nobody, as a user who copied another's files would).
TEST_F(HistoryOutOfReach, AWriteProtectedHistory)
{
    const fs::path pedal = folder.path / "pedal.bkp";
    writeBytes(pedal, original);
    const fs::path history = folder.path / "pedal.bkp.history";
    ASSERT_EQ(test::ProgramRun::run({ CALYRA_CLI_PATH, "--backup-file", "pedal.bkp", "rename", "4", "First" },
                  { { "HOME", (folder.path / "home").string() } }, folder.path.string())
                  .exitCode,
        0);
    const Bytes before = fileBytes(pedal);
    fs::permissions(folder.path, fs::perms::all);
    fs::permissions(pedal,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write
            | fs::perms::others_read | fs::perms::others_write);
    fs::permissions(history, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Words asUser;
    if (::geteuid() == 0)
        asUser = { "/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups" };
    const auto change = [&](const Words& options) {
        Words words = asUser;
        words.push_back(CALYRA_CLI_PATH);
        words.insert(words.end(), options.begin(), options.end());
        words.insert(words.end(), { "--backup-file", "pedal.bkp", "rename", "5", "Hello" });
        return test::ProgramRun::run(words, { { "HOME", (folder.path / "home").string() } }, folder.path.string());
    };

    const test::ProgramRun::Result refused = change({ "-q" });
    EXPECT_EQ(refused.exitCode, 4) << refused.err;
    EXPECT_EQ(refused.err,
        "calyra-cli: the history pedal.bkp.history cannot be written (Permission denied); move pedal.bkp.history "
        "aside; nothing was changed. --no-history goes on without an entry.\n");
    EXPECT_EQ(fileBytes(pedal), before);

    const test::ProgramRun::Result without = change({ "-q", "--no-history" });
    EXPECT_EQ(without.exitCode, 0) << without.err;
    EXPECT_NE(fileBytes(pedal), before);
}

} // namespace
} // namespace calyra
