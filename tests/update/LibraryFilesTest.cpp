#include "update/LibraryFiles.h"
#include "update/FactoryImage.h"
#include "update/LibraryPlan.h"
#include "update/LibrarySamples.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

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

    const LibraryFileResult prototypes = LibraryFiles::readPrototypes(bin());
    const LibraryFileResult presets = LibraryFiles::readFactoryPresets(bin());

    ASSERT_EQ(prototypes.kind, LibraryFileResult::Kind::ok);
    ASSERT_EQ(presets.kind, LibraryFileResult::Kind::ok);
    EXPECT_EQ(prototypes.bytes, LibrarySamples::prototypes());
    EXPECT_EQ(presets.bytes, LibrarySamples::factoryPresets());
    EXPECT_EQ(std::string(presets.bytes.begin() + 8192 + 16 * 63, presets.bytes.begin() + 8192 + 16 * 64),
        "FACTORY 64      ");
}

TEST_F(LibraryFolder, ReportsMissingAndShortFiles)
{
    const LibraryFileResult missing = LibraryFiles::readFactoryPresets(bin());
    EXPECT_EQ(missing.kind, LibraryFileResult::Kind::cannotOpen);
    EXPECT_EQ(missing.errorNumber, ENOENT);

    ASSERT_TRUE(LibrarySamples::write(bin()));
    std::filesystem::resize_file(LibraryFiles::protosetPath(bin()), 2815);
    std::filesystem::resize_file(LibraryFiles::factorysetPath(bin()), 0);
    EXPECT_EQ(LibraryFiles::readPrototypes(bin()).kind, LibraryFileResult::Kind::tooShort);
    EXPECT_EQ(LibraryFiles::readFactoryPresets(bin()).kind, LibraryFileResult::Kind::tooShort);
}

TEST(FactoryImage, HoldsPresetsZerosAndTheIdentityMidiMap)
{
    const std::vector<std::uint8_t> presets = LibrarySamples::factoryPresets();

    const std::vector<std::uint8_t> image = FactoryImage::build(presets);

    ASSERT_EQ(image.size(), 37u * 256u);
    EXPECT_TRUE(std::equal(presets.begin(), presets.end(), image.begin()));
    EXPECT_TRUE(std::all_of(image.begin() + 9216, image.begin() + 9236, [](auto b) { return b == 0; }));
    for (std::size_t controller = 0; controller < 89; ++controller)
        EXPECT_EQ(image[9236 + controller], controller);
    EXPECT_TRUE(std::all_of(image.begin() + 9325, image.end(), [](auto b) { return b == 0xFF; }));
    EXPECT_THROW(FactoryImage::build(std::vector<std::uint8_t>(9215)), std::invalid_argument);
}

TEST(LibraryPlan, PlacesTheThreePhasesInTheExternalFlash)
{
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
    EXPECT_EQ(LibraryPlan::padToPages(std::vector<std::uint8_t>(276012)).size(), 1079u * 256u);
}

} // namespace
} // namespace calyra
