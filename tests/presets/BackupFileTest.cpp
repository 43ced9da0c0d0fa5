#include "presets/BackupFile.h"
#include "presets/BackupImage.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>

namespace calyra {
namespace {

// A body as the pedal would give it, with bytes that must not reach the
// file where the file has its own rules (unused slot bytes, title padding).
BackupBody pedalBody()
{
    BackupBody body {};
    for (std::size_t index = 0; index < body.size(); ++index)
        body[index] = static_cast<std::uint8_t>(index * 7 + index / 256);
    return body;
}

std::vector<std::uint8_t> imageBytes(const BackupImage& image)
{
    return { image.bytes().begin(), image.bytes().end() };
}

TEST(BackupImage, HoldsMagicPresetSlotsAndSpacePaddedTitles)
{
    const BackupBody body = pedalBody();
    const BackupImage image = BackupImage::fromBody(body);
    const auto& bytes = image.bytes();

    ASSERT_EQ(bytes.size(), 9227u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 11), "VLMR_BACKUP");
    for (int preset = 0; preset < 64; ++preset) {
        const std::ptrdiff_t slot = 11 + 128 * preset;
        const std::ptrdiff_t title = 8203 + 16 * preset;
        EXPECT_TRUE(std::equal(body.begin() + 128 * preset, body.begin() + 128 * preset + 116, bytes.begin() + slot));
        EXPECT_TRUE(std::all_of(bytes.begin() + slot + 116, bytes.begin() + slot + 128, [](auto b) { return b == 0; }));
        EXPECT_TRUE(std::equal(
            body.begin() + 8192 + 16 * preset, body.begin() + 8192 + 16 * preset + 14, bytes.begin() + title));
        EXPECT_EQ(*(bytes.begin() + title + 14), 0x20);
        EXPECT_EQ(*(bytes.begin() + title + 15), 0x20);
    }
}

TEST(BackupImage, RefusesPresetsOutsideTheRange)
{
    BackupImage image;
    const std::uint8_t bytes[58] = {};
    EXPECT_THROW(image.setHalf(64, 0, bytes), std::out_of_range);
    EXPECT_THROW(image.setHalf(0, 2, bytes), std::out_of_range);
    EXPECT_THROW(image.setTitle(-1, bytes), std::out_of_range);
}

TEST(BackupFile, GivesBackTheBodyInTheWriteAllLayout)
{
    test::ScratchFolder folder;
    const BackupImage image = BackupImage::fromBody(pedalBody());
    const auto file = folder.write("presets of friday.whatever", imageBytes(image));

    const BackupReadResult result = BackupFile::read(file);

    ASSERT_EQ(result.kind, BackupReadResult::Kind::ok);
    EXPECT_TRUE(std::equal(result.body.begin(), result.body.end(), image.bytes().begin() + 11));
}

TEST(BackupFile, RefusesWhatIsNotAWholeBackup)
{
    const std::vector<std::uint8_t> good = imageBytes(BackupImage::fromBody(pedalBody()));
    std::vector<std::uint8_t> lowerCase = good;
    std::copy_n("vlmr_backup", 11, lowerCase.begin());
    const std::vector<std::uint8_t> oneShort(good.begin(), good.end() - 1);
    const std::vector<std::uint8_t> magicOnly(good.begin(), good.begin() + 11);
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0x55);

    struct Case {
        const char* name;
        const std::vector<std::uint8_t>& bytes;
        BackupReadResult::Kind expected;
    };
    const std::vector<std::uint8_t> empty;
    const Case cases[] = {
        { "exact", good, BackupReadResult::Kind::ok },
        { "trailing bytes ignored", longer, BackupReadResult::Kind::ok },
        { "lower-case magic", lowerCase, BackupReadResult::Kind::wrongFile },
        { "one byte short", oneShort, BackupReadResult::Kind::wrongFile },
        { "magic only", magicOnly, BackupReadResult::Kind::wrongFile },
        { "empty", empty, BackupReadResult::Kind::wrongFile },
    };
    test::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BackupFile::read(folder.write("file.bkp", c.bytes)).kind, c.expected);
    }
}

TEST(BackupFile, ReportsAFileThatCannotBeOpened)
{
    test::ScratchFolder folder;
    const BackupReadResult missing = BackupFile::read(folder.path() / "gone.bkp");
    EXPECT_EQ(missing.kind, BackupReadResult::Kind::cannotOpen);
    EXPECT_EQ(missing.errorNumber, ENOENT);

    const BackupReadResult directory = BackupFile::read(folder.path());
    EXPECT_EQ(directory.kind, BackupReadResult::Kind::cannotOpen);
    EXPECT_NE(directory.errorNumber, 0);
}

} // namespace
} // namespace calyra
