/*
 * Follows a backup from the pedal's body to the file image and back. BackupImage::fromBody puts
 * the magic in front and cleans the bytes the file does not use; BackupFile::read checks length
 * and magic and returns what follows the magic. The table of damaged files starts from a good
 * image and changes it in one way, so the fault reported can come from that change alone. Refused
 * or failed calls report through an Outcome with a status and a context text.
 */
#include "presets/BackupFile.h"
#include "presets/BackupImage.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace calyra {
namespace {

// A body as the pedal would give it, with bytes that must not reach the
// file where the file has its own rules (unused slot bytes, title padding).
BackupBody pedalBody()
{
    BackupBody body {};
    // Adding index / 256 shifts the pattern every 256 bytes: index 0 gives 0 and index 256 gives
    // 1. Without it, presets two slots apart would hold the same bytes and a mix-up between them
    // would pass.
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

    // 11 bytes of magic, 64 slots of 128 bytes and 64 titles of 16 bytes: 11 + 8192 + 1024 = 9227.
    ASSERT_EQ(bytes.size(), 9227u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 11), "VLMR_BACKUP");
    for (int preset = 0; preset < 64; ++preset) {
        // Offsets in the image are 11 higher than in the body, which has no magic. Preset 1 has
        // its slot at 139 and its title at 8219.
        const std::ptrdiff_t slot = 11 + 128 * preset;
        const std::ptrdiff_t title = 8203 + 16 * preset;
        // Of a slot's 128 bytes the first 116 come from the body; the remaining 12 must be zero
        // whatever the pedal had there.
        EXPECT_TRUE(std::equal(body.begin() + 128 * preset, body.begin() + 128 * preset + 116, bytes.begin() + slot));
        EXPECT_TRUE(std::all_of(bytes.begin() + slot + 116, bytes.begin() + slot + 128, [](auto b) { return b == 0; }));
        EXPECT_TRUE(std::equal(
            body.begin() + 8192 + 16 * preset, body.begin() + 8192 + 16 * preset + 14, bytes.begin() + title));
        // A title has 14 bytes of text, and the last two of its 16 are spaces.
        EXPECT_EQ(*(bytes.begin() + title + 14), 0x20);
        EXPECT_EQ(*(bytes.begin() + title + 15), 0x20);
    }
}

TEST(BackupImage, RefusesPresetsOutsideTheRangeAndStaysAsItWas)
{
    BackupImage image;
    const BackupImage fresh;
    // One half of a preset is 58 bytes, two halves making the 116 that a slot uses.
    const std::uint8_t bytes[58] = { 0x11, 0x22 };
    EXPECT_EQ(image.setHalf(64, 0, bytes).context(), "preset index 64 outside 0..63");
    EXPECT_EQ(image.setHalf(0, 2, bytes).context(), "preset half 2 other than 0 or 1");
    EXPECT_EQ(image.setTitle(-1, bytes).statusNow(), Status::refused);
    EXPECT_EQ(image.setHalf(-1, 1, bytes).statusNow(), Status::refused);
    // The four refused calls left the image equal to a new one. The accepted call below then makes
    // a difference, which shows that this comparison would have noticed a stray write.
    EXPECT_EQ(image.bytes(), fresh.bytes());
    EXPECT_TRUE(image.setHalf(63, 1, bytes).succeeded());
    EXPECT_NE(image.bytes(), fresh.bytes());
}

TEST(BackupFile, GivesBackTheBodyInTheWriteAllLayout)
{
    test::ScratchFolder folder;
    const BackupImage image = BackupImage::fromBody(pedalBody());
    const auto file = folder.write("presets of friday.whatever", imageBytes(image));

    const Expected<BackupBody> result = BackupFile::read(file);

    ASSERT_TRUE(result.succeeded());
    // The comparison is with the image and not with pedalBody(), because the zeros and spaces
    // written by fromBody have replaced some of the pedal's bytes.
    EXPECT_TRUE(std::equal(result->begin(), result->end(), image.bytes().begin() + 11));
}

// A backup file changed in some way, and what the read says of it.
struct BackupFileCase {
    const char* name;
    // A plain function pointer, so a case can use a lambda only if it captures nothing.
    std::vector<std::uint8_t> (*change)(std::vector<std::uint8_t> good);
    FileFault fault;
    const char* context;
};

class BackupFileRead : public ::testing::TestWithParam<BackupFileCase> { };

TEST_P(BackupFileRead, TakesOnlyAWholeBackup)
{
    const BackupFileCase& file = GetParam();
    test::ScratchFolder folder;
    const Expected<BackupBody> read
        = BackupFile::read(folder.write("file.bkp", file.change(imageBytes(BackupImage::fromBody(pedalBody())))));
    // FileFault::none doubles as the mark of a case that must succeed.
    EXPECT_EQ(read.succeeded(), file.fault == FileFault::none);
    EXPECT_EQ(read.outcome().fileFault(), file.fault);
    EXPECT_EQ(read.outcome().context(), file.context);
}

// Length has a lower bound but no upper one: extra bytes at the end are ignored. An empty file
// counts as cut short, not as the wrong kind, although it has no magic either.
INSTANTIATE_TEST_SUITE_P(BackupFile, BackupFileRead,
    ::testing::Values(
        BackupFileCase { "Exact", [](std::vector<std::uint8_t> good) { return good; }, FileFault::none, "" },
        BackupFileCase { "TrailingBytesIgnored",
            [](std::vector<std::uint8_t> good) {
                good.push_back(0x55);
                return good;
            },
            FileFault::none, "" },
        BackupFileCase { "LowerCaseMagic",
            [](std::vector<std::uint8_t> good) {
                // Copying exactly 11 characters leaves out the literal's terminating zero, which
                // would otherwise overwrite the first preset byte.
                std::copy_n("vlmr_backup", 11, good.begin());
                return good;
            },
            FileFault::wrongKind, "the file is not a backup" },
        BackupFileCase { "OneByteShort",
            [](std::vector<std::uint8_t> good) {
                good.pop_back();
                return good;
            },
            FileFault::cutShort, "The file is 9226 bytes; a backup is 9227 bytes." },
        BackupFileCase { "MagicOnly",
            [](std::vector<std::uint8_t> good) {
                good.resize(11);
                return good;
            },
            FileFault::cutShort, "The file is 11 bytes; a backup is 9227 bytes." },
        BackupFileCase { "Empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t> {}; },
            FileFault::cutShort, "The file is 0 bytes; a backup is 9227 bytes." }),
    [](const ::testing::TestParamInfo<BackupFileCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(BackupFile, ReportsAFileThatCannotBeOpenedWithTheSystemsReason)
{
    test::ScratchFolder folder;
    const Expected<BackupBody> missing = BackupFile::read(folder.path() / "gone.bkp");
    EXPECT_EQ(missing.outcome().statusNow(), Status::badFile);
    EXPECT_EQ(missing.outcome().fileFault(), FileFault::systemError);
    EXPECT_EQ(missing.outcome().systemReason(), std::error_code(ENOENT, std::generic_category()));
    EXPECT_EQ(missing.outcome().context(), std::strerror(ENOENT));

    const Expected<BackupBody> directory = BackupFile::read(folder.path());
    EXPECT_EQ(directory.outcome().fileFault(), FileFault::systemError);
    // Systems differ in the error they give for reading a folder as a file, so it is enough that
    // there is one.
    EXPECT_TRUE(directory.outcome().systemReason());
}

} // namespace
} // namespace calyra
