/*
 * Feeds whole and damaged firmware packages to the header reader and checks what comes back.
 * PackageBytes builds a package in memory, a test changes it where needed, and the bytes go
 * through a file to the reader; kindOf reduces the result to one of three endings that the tables
 * can compare. The header's text lines vary in number and length, so a misread there shifts what
 * follows, which is why several tests also check where block A begins. The last two tests cover
 * adoptPackage, which decides whether the mark of a finished block A survives.
 */
#include "update/FirmwarePackage.h"
#include "tests/support/PackageBytes.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace calyra {
namespace {

// How a read ended, as the tables below expect it.
enum class Kind { ok, cannotOpen, wrongFile };

// A system error counts as a file that cannot be opened, and other failures count as a wrong file.
// Tests that need to tell cut short, over the limit and wrong kind apart look at fileFault()
// themselves.
Kind kindOf(const Expected<PackageHeader>& read)
{
    if (read.succeeded())
        return Kind::ok;
    return read.outcome().fileFault() == FileFault::systemError ? Kind::cannotOpen : Kind::wrongFile;
}

Expected<PackageHeader> readBytes(const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::tmpfile();
    // An empty vector may have a null data pointer, so nothing is written for it.
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    // A stream that was just written to must be repositioned before it is read, and the reader has
    // to start at byte 0.
    std::rewind(file);
    Expected<PackageHeader> result = FirmwarePackage::read(file);
    // Closing a tmpfile also deletes it, so the result has to stand without the stream.
    std::fclose(file);
    return result;
}

Expected<PackageHeader> readPackage(const test::PackageBytes& package)
{
    return readBytes(package.bytes());
}

TEST(FirmwarePackage, ReadsTheHeaderAndPlacesBothBlocks)
{
    const test::PackageBytes package;
    const test::PackageFile file(package.bytes());

    const Expected<PackageHeader> result = FirmwarePackage::open(file.path());

    ASSERT_EQ(kindOf(result), Kind::ok);
    EXPECT_EQ(result->versionText, "Firmware 1.0.3");
    EXPECT_EQ(result->textLines, package.textLines);
    EXPECT_EQ(result->info.versionByte1, 0x10);
    EXPECT_EQ(result->info.versionByte2, 0x03);
    EXPECT_EQ(result->info.mcuImageSize, 1000u);
    EXPECT_EQ(result->info.dspBootloaderSize, 100u);
    EXPECT_EQ(result->info.dspFirmwareSize1, 30u);
    EXPECT_EQ(result->info.dspFirmwareSize2, 20u);
    EXPECT_EQ(result->info.blockAOffset, package.headerSize());
    // Block B starts right behind the 1000 bytes of block A.
    EXPECT_EQ(result->info.blockBOffset, package.headerSize() + 1000);
    EXPECT_FALSE(result->info.blockADone);
}

TEST(FirmwarePackage, ShowsEveryVersionWhole)
{
    // The halves of the first byte are the major and minor numbers, and the second byte is the
    // patch number: 0x21 and 0x0C read as 2, 1 and 12. Both bytes at 0xFF give the highest
    // version, 15.15.255.
    const struct {
        std::uint8_t byte1, byte2;
        const char* text;
    } cases[] = {
        { 0x10, 0x03, "Firmware 1.0.3" },
        { 0x21, 0x0C, "Firmware 2.1.12" },
        { 0xFF, 0xFF, "Firmware 15.15.255" },
    };
    for (const auto& c : cases) {
        test::PackageBytes package;
        package.versionByte1 = c.byte1;
        package.versionByte2 = c.byte2;
        EXPECT_EQ(readPackage(package)->versionText, c.text);
    }
}

TEST(FirmwarePackage, TakesTheSignatureLineByItsFirstEighteenBytes)
{
    // The comparison minds upper and lower case and ignores what follows the eighteen bytes. In
    // the fifth case 17 characters match, then comes a newline and only then the missing letter:
    // the newline is the eighteenth byte, so the line is refused.
    const struct {
        const char* line;
        Kind expected;
    } cases[] = {
        { "ORBELWORKS_VELMORA\n", Kind::ok },
        { "ORBELWORKS_VELMORA_BETA\r\n", Kind::ok },
        { "orbelworks_velmora\n", Kind::wrongFile },
        { "ORBELWORKS_VELMOR\n", Kind::wrongFile },
        { "ORBELWORKS_VELMOR\nA", Kind::wrongFile },
        { "VELMORA_ORBELWORKS\n", Kind::wrongFile },
        { "\n", Kind::wrongFile },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        test::PackageBytes package;
        package.signatureLine = c.line;
        EXPECT_EQ(kindOf(readPackage(package)), c.expected);
    }
}

TEST(FirmwarePackage, ConvertsTheCountLineLikeAtoi)
{
    // Leading blanks and a plus sign are skipped, digits count up to the first other character,
    // and a line without a number gives 0. A negative count reads no lines either.
    const struct {
        const char* countLine;
        std::size_t linesRead;
    } cases[] = {
        { "2\n", 2 },
        { "  +2\n", 2 },
        { "\t2 x\n", 2 },
        { "0\n", 0 },
        { "-3\n", 0 },
        { "none\n", 0 },
        { "\n", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countLine);
        test::PackageBytes package;
        package.countLine = c.countLine;
        package.textLines.resize(c.linesRead);
        const Expected<PackageHeader> result = readPackage(package);
        ASSERT_EQ(kindOf(result), Kind::ok);
        EXPECT_EQ(result->textLines.size(), c.linesRead);
        // Had the reader taken a wrong number of lines, it would look for the sizes in the wrong
        // place; the offset and the size together show that it did not.
        EXPECT_EQ(result->info.blockAOffset, package.headerSize());
        EXPECT_EQ(result->info.mcuImageSize, 1000u);
    }
}

// The first entry has no newline, so in the file it runs on into the second. The reader cuts this
// 120-byte line after 99 bytes and counts the two pieces as two lines, which uses up the announced
// count of 2.
TEST(FirmwarePackage, ReadsTextLinesAtMostNinetyNineBytesAtATime)
{
    test::PackageBytes package;
    package.countLine = "2\n";
    package.textLines = { std::string(99, 'a'), std::string(20, 'b') + "\n" };

    const Expected<PackageHeader> result = readPackage(package);

    ASSERT_EQ(kindOf(result), Kind::ok);
    EXPECT_EQ(result->textLines, package.textLines);
}

TEST(FirmwarePackage, OpensAPackageWithNothingToFlash)
{
    test::PackageBytes package;
    package.mcuImage.clear();
    package.dspBootloader.clear();
    package.dspFirmware1.clear();
    package.dspFirmware2.clear();

    const Expected<PackageHeader> result = readPackage(package);

    ASSERT_EQ(kindOf(result), Kind::ok);
    EXPECT_EQ(result->info.blockAOffset, package.headerSize());
    // An empty block A takes no room, so both blocks begin at the end of the header.
    EXPECT_EQ(result->info.blockBOffset, package.headerSize());
}

TEST(FirmwarePackage, RefusesEveryTruncationOfAPackage)
{
    const std::vector<std::uint8_t> whole = test::PackageBytes().bytes();
    // Starts with an empty file and stops one byte short of the whole package, which must still be
    // accepted below.
    for (std::ptrdiff_t length = 0; length < static_cast<std::ptrdiff_t>(whole.size()); ++length) {
        SCOPED_TRACE(length);
        ASSERT_EQ(kindOf(readBytes({ whole.begin(), whole.begin() + length })), Kind::wrongFile);
    }
    EXPECT_EQ(kindOf(readBytes(whole)), Kind::ok);
}

// A download cut short is told as such: where the file ends and where its
// sizes say it should, or that it ends inside its header.
TEST(FirmwarePackage, SaysWhereAPackageCutShortEnds)
{
    test::PackageBytes package;
    package.mcuImage = test::PackageBytes::pattern(8000, 1);
    const std::vector<std::uint8_t> whole = package.bytes();
    const struct {
        std::size_t lengthBytes;
        std::string problem;
        // Rows that name no fault expect a file cut short. The last row names its own, because 10
        // bytes cannot hold the 18 of the signature.
        FileFault fault = FileFault::cutShort;
    } cases[] = {
        { 5000,
            "The file ends at byte 5000 where its sizes promise " + std::to_string(whole.size())
                + ": it was cut short." },
        { whole.size() - 1,
            "The file ends at byte " + std::to_string(whole.size() - 1) + " where its sizes promise "
                + std::to_string(whole.size()) + ": it was cut short." },
        { package.headerSize() - 1,
            "The file ends at byte " + std::to_string(package.headerSize() - 1)
                + ", inside its header: it was cut short." },
        { package.signatureLine.size(),
            "The file ends at byte " + std::to_string(package.signatureLine.size())
                + ", inside its header: it was cut short." },
        // No signature: not a package cut short, but another file.
        { 10, "not a firmware package", FileFault::wrongKind },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lengthBytes);
        const auto end = whole.begin() + static_cast<std::ptrdiff_t>(c.lengthBytes);
        const Expected<PackageHeader> result = readBytes({ whole.begin(), end });
        EXPECT_EQ(kindOf(result), Kind::wrongFile);
        EXPECT_EQ(result.outcome().context(), c.problem);
        EXPECT_EQ(result.outcome().fileFault(), c.fault);
    }
}

TEST(FirmwarePackage, RefusesSizesTheFileDoesNotHold)
{
    // The sizes are those of the MCU image, the DSP bootloader and the two DSP firmware parts; the
    // blocks really hold 1000 + 100 + 30 + 20 = 1150 bytes. The first two rows promise one byte
    // more. In the fifth, the two values of 0x80000000 add up to 0 in 32 bits, and 50 + 1100
    // leaves just 1150, so the sum has to be made in a wider type.
    const std::uint32_t cases[][4] = {
        { 1001, 100, 30, 20 },
        { 1000, 100, 30, 21 },
        { 0xFFFFFFFF, 0, 0, 0 },
        { 0, 0, 0, 0xFFFFFFFF },
        // 32-bit sums of these wrap around to fit the file.
        { 0x80000000, 0x80000000, 30 + 20, 1100 },
        { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 1150 + 3 },
    };
    for (const auto& sizes : cases) {
        test::PackageBytes package;
        package.sizesFollowBlocks = false;
        // With sizesFollowBlocks off, the header carries these numbers while the blocks keep their
        // real lengths.
        std::copy(std::begin(sizes), std::end(sizes), package.sizes);
        EXPECT_EQ(kindOf(readPackage(package)), Kind::wrongFile);
    }
}

TEST(FirmwarePackage, RefusesACountOfMoreLinesThanTheFileHolds)
{
    test::PackageBytes package;
    package.countLine = "999999999";

    EXPECT_EQ(kindOf(readPackage(package)), Kind::wrongFile);
}

// Block A must fit the microcontroller's area, which is as far as the
// packets' 8-bit page-group numbers reach; a larger one would be written
// over the area's start.
TEST(FirmwarePackage, RefusesABlockLargerThanItsFlashArea)
{
    test::PackageBytes package;
    package.mcuImage = test::PackageBytes::pattern(3839 * 512 + 1, 5);

    const Expected<PackageHeader> tooLarge = readPackage(package);
    EXPECT_EQ(kindOf(tooLarge), Kind::wrongFile);
    EXPECT_EQ(
        tooLarge.outcome().context(), "Block A is 1965569 bytes; the microcontroller's flash area holds 1965568.");
    EXPECT_EQ(tooLarge.outcome().fileFault(), FileFault::overLimit);

    package.mcuImage.pop_back();
    // One byte less is exactly 3839 * 512 = 1965568, which still fits.
    const Expected<PackageHeader> filling = readPackage(package);
    EXPECT_EQ(kindOf(filling), Kind::ok);
    EXPECT_EQ(filling.outcome().context(), "");
}

// A package's text is a few lines for the user; a count of millions of
// lines is never honest, however large the file.
TEST(FirmwarePackage, ReadsAtMostAThousandTextLines)
{
    test::PackageBytes package;
    package.countLine = "1000\n";
    package.textLines.assign(1000, "-\n");
    EXPECT_EQ(kindOf(readPackage(package)), Kind::ok);

    package.countLine = "1001\n";
    package.textLines.assign(1001, "-\n");
    const Expected<PackageHeader> tooMany = readPackage(package);
    EXPECT_EQ(kindOf(tooMany), Kind::wrongFile);
    EXPECT_EQ(tooMany.outcome().context(), "The package announces 1001 lines of text; at most 1000 are read.");
    EXPECT_EQ(tooMany.outcome().fileFault(), FileFault::overLimit);
    // The value of a failed read can still be looked at, and it holds none of the lines.
    EXPECT_TRUE(tooMany->textLines.empty());
}

TEST(FirmwarePackage, ReportsAFileThatCannotBeOpened)
{
    const Expected<PackageHeader> result = FirmwarePackage::open("/nonexistent/velmora.fdt");

    EXPECT_EQ(kindOf(result), Kind::cannotOpen);
    EXPECT_EQ(result.outcome().systemReason().value(), ENOENT);
}

// The info just read has blockADone unset, so a true value after adoptPackage must have been kept
// from held. An update that goes on with the same package then need not write block A again.
TEST(FirmwarePackageInfo, OpeningTheSamePackageAgainKeepsBlockADone)
{
    const Expected<PackageHeader> opened = readPackage(test::PackageBytes());
    FirmwarePackageInfo held = opened->info;
    held.blockADone = true;

    held.adoptPackage(opened->info);

    EXPECT_TRUE(held.blockADone);
    EXPECT_EQ(held.blockBOffset, opened->info.blockBOffset);
    EXPECT_EQ(held.dspFirmwareSize2, 20u);
}

TEST(FirmwarePackageInfo, AnotherPackageBringsItsOwnBlockA)
{
    FirmwarePackageInfo held = readPackage(test::PackageBytes())->info;
    held.blockADone = true;
    test::PackageBytes newer;
    // Only the patch number differs, while the blocks and their sizes stay the same: that is
    // enough to make it another package.
    newer.versionByte2 = 0x04;

    held.adoptPackage(readPackage(newer)->info);

    EXPECT_FALSE(held.blockADone);
    EXPECT_EQ(held.versionByte2, 0x04);
}

} // namespace
} // namespace calyra
