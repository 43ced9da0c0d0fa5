/*
 * Writes backups into scratch folders and looks at what is left there, after success and after
 * several kinds of failure. BackupNaming forms the file name from a time; BackupWriter takes the
 * path, can say through folderReady whether the folder will do, and writes the image in commit.
 * commit returns the path it really used, which differs from the requested one when that name is
 * taken. A failed or abandoned backup must leave the folder empty.
 */
#include "presets/BackupWriter.h"
#include "presets/BackupNaming.h"
#include "tests/support/DiskStandIn.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SystemFiles.h"

#include <gtest/gtest.h>

#include <chrono>

namespace calyra {
namespace {

std::tm december14At155007()
{
    std::tm time {};
    // tm counts years from 1900 and months from 0, so month 11 is December and appears as 12 in
    // the file name.
    time.tm_year = 2023 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 14;
    time.tm_hour = 15;
    time.tm_min = 50;
    time.tm_sec = 7;
    return time;
}

// The backup as the window writes it: under the dated name in the preset folder.
Expected<std::filesystem::path> writeDated(const BackupImage& image, const std::filesystem::path& presetFolder)
{
    BackupWriter writer(BackupNaming::datedPath(presetFolder, december14At155007()));
    return writer.commit(image);
}

BackupImage imageWithTitle(const char* title14)
{
    BackupImage image;
    // A title is 14 bytes without a terminator, so the texts passed in are padded with spaces to
    // that length.
    image.setTitle(0, reinterpret_cast<const std::uint8_t*>(title14));
    return image;
}

TEST(BackupNaming, NamesTheFileAfterTheConfirmationTime)
{
    // Dots separate the time's parts because Windows does not allow colons in file names.
    EXPECT_EQ(BackupNaming::datedFileName(december14At155007()), "Velmora_Backup_on_12-14-2023_at_15.50.07.bkp");
    EXPECT_EQ(BackupNaming::datedPath("/home/u/presets", december14At155007()),
        "/home/u/presets/Velmora_Backup_on_12-14-2023_at_15.50.07.bkp");
    // The number goes before the extension, so the file still ends in .bkp.
    EXPECT_EQ(BackupNaming::numberedPath("/p/x.bkp", 2), "/p/x_2.bkp");
}

TEST(BackupWriter, WritesTheWholeImageUnderTheDatedName)
{
    test::ScratchFolder folder;
    const BackupImage image = imageWithTitle("Clean Lead    ");

    const Expected<std::filesystem::path> result = writeDated(image, folder.path());

    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.value(), folder.path() / "Velmora_Backup_on_12-14-2023_at_15.50.07.bkp");
    const std::vector<std::uint8_t> written = test::ScratchFolder::read(result.value());
    EXPECT_EQ(written, std::vector<std::uint8_t>(image.bytes().begin(), image.bytes().end()));
    // A single entry means that no temporary file stayed beside the backup.
    EXPECT_EQ(folder.entries().size(), 1u);
}

TEST(BackupWriter, NeverOverwritesABackupOfTheSameSecond)
{
    test::ScratchFolder folder;
    const BackupImage first = imageWithTitle("First         ");
    const BackupImage second = imageWithTitle("Second        ");
    const BackupImage third = imageWithTitle("Third         ");

    // The three share one time and so ask for one name; the second and third must move on to _2
    // and _3.
    const auto firstResult = writeDated(first, folder.path());
    const auto secondResult = writeDated(second, folder.path());
    const auto thirdResult = writeDated(third, folder.path());

    ASSERT_TRUE(secondResult.succeeded());
    ASSERT_TRUE(thirdResult.succeeded());
    EXPECT_EQ(secondResult->filename(), "Velmora_Backup_on_12-14-2023_at_15.50.07_2.bkp");
    EXPECT_EQ(thirdResult->filename(), "Velmora_Backup_on_12-14-2023_at_15.50.07_3.bkp");
    // 8203 is where the titles start, 11 + 64 * 128, so this byte is the first letter of preset
    // 0's title and tells whose backup the file holds.
    EXPECT_EQ(test::ScratchFolder::read(firstResult.value())[8203], 'F');
    EXPECT_EQ(test::ScratchFolder::read(secondResult.value())[8203], 'S');
    EXPECT_EQ(folder.entries().size(), 3u);
}

TEST(BackupWriter, FolderThatCannotTakeAFileIsKnownBeforeTheTransfer)
{
    test::ScratchFolder folder;
    BackupWriter writer(folder.path() / "missing" / "x.bkp");

    // folderReady can be asked before any image exists. commit still reports the same reason by
    // itself when the folder is missing.
    EXPECT_FALSE(writer.folderReady().succeeded());
    EXPECT_EQ(writer.folderReady().systemReason(), std::errc::no_such_file_or_directory);
    const Expected<std::filesystem::path> result = writer.commit(BackupImage());
    EXPECT_EQ(result.outcome().systemReason(), std::errc::no_such_file_or_directory);
    EXPECT_TRUE(folder.entries().empty());
}

TEST(BackupWriter, AFailedWriteLeavesNothingBehind)
{
    if (!test::fileSizeCaps)
        GTEST_SKIP() << test::noFileSizeCaps;
    test::ScratchFolder folder;
    const Expected<std::filesystem::path> result = [&] {
        // The cap of 4096 bytes is below the image's 9227, so the write breaks off partway. It
        // lives inside the lambda and is lifted before the folder is examined.
        test::FileSizeCap limit(4096);
        return writeDated(BackupImage(), folder.path());
    }();

    EXPECT_EQ(result.outcome().statusNow(), Status::fileWriteFailed);
    EXPECT_EQ(result.outcome().systemReason(), std::errc::file_too_large);
    EXPECT_TRUE(folder.entries().empty());
}

TEST(BackupWriter, BytesThatNeverReachTheDiskLeaveNothingBehind)
{
    test::ScratchFolder folder;
    test::DiskStandIn disk;
    // Here the failure comes from the flush, so commit must check that step too before it reports
    // success.
    disk.failFlushes(std::errc::io_error);

    const Expected<std::filesystem::path> result = writeDated(BackupImage(), folder.path());

    EXPECT_EQ(result.outcome().statusNow(), Status::fileWriteFailed);
    EXPECT_EQ(result.outcome().systemReason(), std::errc::io_error);
    EXPECT_TRUE(folder.entries().empty());
}

TEST(BackupWriter, AnAbandonedBackupLeavesNothingBehind)
{
    test::ScratchFolder folder;
    {
        BackupWriter writer(folder.path() / "x.bkp");
        // Asking about the folder must not leave a trial file in it.
        ASSERT_TRUE(writer.folderReady().succeeded());
        // Until the image is complete there is no file at all.
        EXPECT_TRUE(folder.entries().empty());
    }
    EXPECT_TRUE(folder.entries().empty());
}

TEST(BackupWriter, StaleTemporariesOfAKilledBackupGiveWayToTheNextOne)
{
    test::ScratchFolder folder;
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // These are temporary names of the target x.bkp, numbered 1 to 1000 and dated an hour back, as
    // killed runs would leave them. If they blocked the numbers they occupy, the next backup could
    // run out of names.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const auto stale = folder.write(".x.bkp." + std::to_string(attempt) + ".part", {});
        std::filesystem::last_write_time(stale, longAgo);
    }

    const Expected<std::filesystem::path> result
        = BackupWriter(folder.path() / "x.bkp").commit(imageWithTitle("Stale temps   "));

    ASSERT_TRUE(result.succeeded());
    // The new backup is the sole entry, so the stale files were removed and not just stepped
    // around.
    EXPECT_EQ(folder.entries(), std::vector<std::filesystem::path> { "x.bkp" });
}

} // namespace
} // namespace calyra
