/*
 * Checks that the blocks of a package are read from its file as the images to be flashed. Most
 * tests adjust the package, call open() to write the file and take the offsets and sizes from its
 * header, then hand path and info to the reader. The MCU image is filled up to whole 512-byte
 * pages with what follows it in the file; the DSP images start with their lengths and are filled
 * up with 0xFF. Two tests change or remove the file after open(), so that info is out of date.
 */
#include "update/PackageBlockReader.h"
#include "tests/support/PackageBytes.h"
#include "update/FirmwarePackage.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

// How a read of a block ended, as the cases below expect it.
enum class Kind { ok, cannotOpen, wrongFile };

Kind kindOf(const Expected<std::vector<std::uint8_t>>& read)
{
    if (read.succeeded())
        return Kind::ok;
    return read.outcome().fileFault() == FileFault::systemError ? Kind::cannotOpen : Kind::wrongFile;
}

std::vector<std::uint8_t> concat(std::vector<std::uint8_t> head, const std::vector<std::uint8_t>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::vector<std::uint8_t> littleEndian(std::uint32_t value)
{
    // The lowest byte comes first: 100 becomes 0x64, 0, 0, 0.
    return { std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24) };
}

class PackageBlockReaderTest : public ::testing::Test {
protected:
    void open()
    {
        // The file gets the package as it is now, so changes to the blocks must be made before
        // this call.
        file = std::make_unique<test::PackageFile>(package.bytes());
        const Expected<PackageHeader> opened = FirmwarePackage::open(file->path());
        ASSERT_TRUE(opened.succeeded());
        info = opened->info;
    }

    test::PackageBytes package;
    std::unique_ptr<test::PackageFile> file;
    FirmwarePackageInfo info;
};

TEST_F(PackageBlockReaderTest, McuImageFillsItsLastPageFromTheStartOfBlockB)
{
    open();
    const Expected<std::vector<std::uint8_t>> result = PackageBlockReader::readMcuImage(file->path(), info);

    ASSERT_EQ(kindOf(result), Kind::ok);
    // 1000 bytes need two pages, 1024 bytes; the 24 that are missing come from the bootloader,
    // which is next in the file.
    const auto expected
        = concat(package.mcuImage, { package.dspBootloader.begin(), package.dspBootloader.begin() + 24 });
    EXPECT_EQ(result.value(), expected);
}

TEST_F(PackageBlockReaderTest, McuPagesBeyondTheFileAreErasedFlash)
{
    package.mcuImage.resize(700);
    package.dspBootloader.clear();
    package.dspFirmware1.clear();
    package.dspFirmware2.clear();
    open();

    const Expected<std::vector<std::uint8_t>> result = PackageBlockReader::readMcuImage(file->path(), info);

    ASSERT_EQ(kindOf(result), Kind::ok);
    ASSERT_EQ(result->size(), 1024u);
    EXPECT_TRUE(std::equal(package.mcuImage.begin(), package.mcuImage.end(), result->begin()));
    // With block B empty the file ends after 700 bytes, so the other 324 of the two pages read as
    // 0xFF.
    EXPECT_TRUE(std::all_of(result->begin() + 700, result->end(), [](auto b) { return b == 0xFF; }));
}

TEST_F(PackageBlockReaderTest, DspImagesCarryTheirLengthPrefixes)
{
    open();
    const Expected<std::vector<std::uint8_t>> bootloader
        = PackageBlockReader::readDspBootloaderImage(file->path(), info);
    const Expected<std::vector<std::uint8_t>> firmware = PackageBlockReader::readDspFirmwareImage(file->path(), info);

    ASSERT_EQ(kindOf(bootloader), Kind::ok);
    ASSERT_EQ(kindOf(firmware), Kind::ok);
    // 4 + 100 bytes of bootloader and 8 + 30 + 20 of firmware are both filled up to a 256-byte
    // page. The two firmware lengths stand together ahead of the first part.
    auto expectedBootloader = concat(littleEndian(100), package.dspBootloader);
    expectedBootloader.resize(256, 0xFF);
    auto expectedFirmware
        = concat(concat(concat(littleEndian(30), littleEndian(20)), package.dspFirmware1), package.dspFirmware2);
    expectedFirmware.resize(256, 0xFF);
    EXPECT_EQ(bootloader.value(), expectedBootloader);
    EXPECT_EQ(firmware.value(), expectedFirmware);
}

TEST_F(PackageBlockReaderTest, AMissingDspImageReadsAsNothing)
{
    package.dspBootloader.clear();
    open();

    const Expected<std::vector<std::uint8_t>> bootloader
        = PackageBlockReader::readDspBootloaderImage(file->path(), info);
    const Expected<std::vector<std::uint8_t>> firmware = PackageBlockReader::readDspFirmwareImage(file->path(), info);

    EXPECT_EQ(kindOf(bootloader), Kind::ok);
    // A missing image gives no bytes at all, rather than a length of zero and a page of filling.
    EXPECT_TRUE(bootloader->empty());
    ASSERT_EQ(kindOf(firmware), Kind::ok);
    // Index 8 is the first byte after the two four-byte lengths.
    EXPECT_EQ(firmware.value()[8], package.dspFirmware1[0]);
}

TEST_F(PackageBlockReaderTest, APackageCutShortSinceItWasOpenedIsNotFlashed)
{
    open();
    auto bytes = package.bytes();
    bytes.pop_back();
    file->rewrite(bytes);

    // The lost byte is the last of the file, well behind block A, and still the read of block A
    // fails.
    EXPECT_EQ(kindOf(PackageBlockReader::readMcuImage(file->path(), info)), Kind::wrongFile);
    EXPECT_EQ(kindOf(PackageBlockReader::readDspFirmwareImage(file->path(), info)), Kind::wrongFile);
}

TEST_F(PackageBlockReaderTest, APackageGoneSinceItWasOpenedCannotBeOpened)
{
    open();
    // The path is copied first, because reset() destroys the object it comes from.
    const auto path = file->path();
    file.reset();

    EXPECT_EQ(kindOf(PackageBlockReader::readMcuImage(path, info)), Kind::cannotOpen);
}

// The blocks are read whole into memory: one larger than the flash area it
// goes to is never read, whatever layout it comes with.
TEST_F(PackageBlockReaderTest, ABlockLargerThanItsFlashAreaIsNotRead)
{
    package.mcuImage = test::PackageBytes::pattern(3839 * 512 + 1, 5);
    file = std::make_unique<test::PackageFile>(package.bytes());
    // FirmwarePackage::open refuses so large a block, so the offset and size are set by hand to
    // reach the reader's own limit.
    info.blockAOffset = static_cast<std::uint32_t>(package.headerSize());
    info.mcuImageSize = static_cast<std::uint32_t>(package.mcuImage.size());

    const Expected<std::vector<std::uint8_t>> block = PackageBlockReader::readMcuImage(file->path(), info);
    EXPECT_EQ(kindOf(block), Kind::wrongFile);
    EXPECT_TRUE(block->empty());
}

} // namespace
} // namespace calyra
