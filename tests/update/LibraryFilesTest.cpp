/*
 * Checks the library data on its way to the external flash: reading its two files, building the
 * factory image from the presets, and laying out the three areas. The file tests write samples to
 * a temporary folder and expect the same bytes back, or a fault that tells a missing file from a
 * short one. The sizes link the tests: 9216 bytes of presets become an image of 37 pages, the
 * count the plan gives for the factory data.
 */
#include "update/LibraryFiles.h"
#include "update/FactoryImage.h"
#include "update/LibraryPlan.h"
#include "update/LibrarySamples.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace calyra {
namespace {

class LibraryFolder : public ::testing::Test {
protected:
    std::filesystem::path bin() const { return root.path / "bin"; }

    test::TemporaryFolder root;
};

TEST_F(LibraryFolder, ReadsTheSampleLibrary)
{
    ASSERT_TRUE(LibrarySamples::write(bin()));

    const Expected<std::vector<std::uint8_t>> prototypes = LibraryFiles::readPrototypes(bin());
    const Expected<std::vector<std::uint8_t>> presets = LibraryFiles::readFactoryPresets(bin());

    ASSERT_TRUE(prototypes.succeeded());
    ASSERT_TRUE(presets.succeeded());
    EXPECT_EQ(prototypes.value(), LibrarySamples::prototypes());
    EXPECT_EQ(presets.value(), LibrarySamples::factoryPresets());
    // Names of 16 bytes, padded with spaces, follow the first 8192 bytes. The 64th runs from 8192
    // + 16 * 63 = 9200 to 9216, the end of the presets.
    EXPECT_EQ(std::string(presets->begin() + 8192 + 16 * 63, presets->begin() + 8192 + 16 * 64), "FACTORY 64      ");
}

TEST_F(LibraryFolder, ReportsMissingAndShortFiles)
{
    // This read comes before the samples are written, while there is no file to find.
    const Outcome missing = LibraryFiles::readFactoryPresets(bin()).outcome();
    EXPECT_EQ(missing.fileFault(), FileFault::systemError);
    EXPECT_EQ(missing.systemReason(), std::error_code(ENOENT, std::generic_category()));

    ASSERT_TRUE(LibrarySamples::write(bin()));
    // One file is a single byte short of 2816 and the other is there but empty; both count as cut
    // short, not as a system error.
    std::filesystem::resize_file(LibraryFiles::protosetPath(bin()), 2815);
    std::filesystem::resize_file(LibraryFiles::factorysetPath(bin()), 0);
    const Outcome shortPrototypes = LibraryFiles::readPrototypes(bin()).outcome();
    EXPECT_EQ(shortPrototypes.fileFault(), FileFault::cutShort);
    EXPECT_EQ(shortPrototypes.context(),
        LibraryFiles::protosetPath(bin()).string() + ": shorter than the 2816 bytes of its library");
    EXPECT_EQ(LibraryFiles::readFactoryPresets(bin()).outcome().fileFault(), FileFault::cutShort);
}

TEST(FactoryImage, HoldsPresetsZerosAndTheIdentityMidiMap)
{
    const std::vector<std::uint8_t> presets = LibrarySamples::factoryPresets();

    const std::vector<std::uint8_t> image = FactoryImage::build(presets).value();

    ASSERT_EQ(image.size(), 37u * 256u);
    EXPECT_TRUE(std::equal(presets.begin(), presets.end(), image.begin()));
    // The 9216 bytes of presets are followed by 20 zeros, then by 89 bytes that hold their own
    // index, and from 9325 on 0xFF fills the last page up to 9472.
    EXPECT_TRUE(std::all_of(image.begin() + 9216, image.begin() + 9236, [](auto b) { return b == 0; }));
    for (std::size_t controller = 0; controller < 89; ++controller)
        EXPECT_EQ(image[9236 + controller], controller);
    EXPECT_TRUE(std::all_of(image.begin() + 9325, image.end(), [](auto b) { return b == 0xFF; }));
    const Outcome refused = FactoryImage::build(std::vector<std::uint8_t>(9215)).outcome();
    EXPECT_EQ(refused.statusNow(), Status::refused);
    EXPECT_EQ(refused.context(), "factory presets of 9215 bytes, not 9216");
}

TEST(LibraryPlan, PlacesTheThreePhasesInTheExternalFlash)
{
    // Erase units differ in size between areas: five cover the 276012 bytes of bitmaps, so one
    // spans more than 55000 bytes, while the 9472 bytes of factory data take three.
    const struct {
        LibraryPlan::Area area;
        std::uint32_t start, units, pages;
    } cases[] = {
        { LibraryPlan::bitmaps(), 0x000000, 5, 1079 },
        { LibraryPlan::prototypes(), 0x200000, 1, 11 },
        { LibraryPlan::factoryData(), 0x202000, 3, 37 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.area.eraseStartAddress, c.start);
        EXPECT_EQ(c.area.eraseUnits(), c.units);
        EXPECT_EQ(c.area.pages(), c.pages);
    }
    // 276012 / 256 is a little over 1078, so the last page is filled up and counts as the 1079th.
    EXPECT_EQ(LibraryPlan::padToPages(std::vector<std::uint8_t>(276012)).size(), 1079u * 256u);
}

} // namespace
} // namespace calyra
