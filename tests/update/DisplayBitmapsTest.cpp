/*
 * Checks the table of bitmaps, the packing of one bitmap, and the image that joins the packed
 * bitmaps. Packing turns four source bytes into one, and a bitmap starts in the image where the
 * packed bytes before it end. The last test ties the three together: it packs some bitmaps itself
 * and looks for them at their offsets.
 */
#include "update/DisplayBitmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

namespace calyra {
namespace {

// A bitmap is one of the library's own: none can be made with other sizes or outside its places.
static_assert(!std::is_default_constructible_v<DisplayBitmaps::Entry>);
static_assert(!std::is_constructible_v<DisplayBitmaps::Entry, int, const char*, int, int>);

TEST(DisplayBitmaps, TableHasTheLibrarySizes)
{
    const auto& table = DisplayBitmaps::table();
    std::size_t sourceTotal = 0;
    int fullScreens = 0;
    for (const auto& entry : table) {
        sourceTotal += entry.sourceSizeBytes();
        fullScreens += entry.sourceSizeBytes() == 16384 ? 1 : 0;
    }
    EXPECT_EQ(sourceTotal, 1104048u);
    EXPECT_EQ(table[0].sourceSizeBytes(), 180u);
    EXPECT_EQ(table[1].sourceSizeBytes(), 1008u);
    EXPECT_EQ(table[2].sourceSizeBytes(), 3840u);
    EXPECT_EQ(table[73].sourceSizeBytes(), 16384u);
    EXPECT_GT(fullScreens, 37);

    EXPECT_EQ(table[0].imageOffsetBytes(), 0u);
    // 180 source bytes pack to 45, so the second bitmap starts at 45; its 1008 bytes pack to 252,
    // which puts the third at 297.
    EXPECT_EQ(table[1].imageOffsetBytes(), 45u);
    EXPECT_EQ(table[2].imageOffsetBytes(), 297u);
    EXPECT_EQ(table[73].imageOffsetBytes(), 271916u);
    // The last bitmap ends at the image's full size, 1104048 / 4 = 276012.
    EXPECT_EQ(table[73].imageOffsetBytes() + table[73].imageSizeBytes(), 276012u);
}

TEST(DisplayBitmaps, PacksTwoPixelsIntoEachImageByte)
{
    const std::uint8_t source[8] = { 0xA7, 0xFF, 0x3C, 0xFF, 0x0F, 0x12, 0xF0, 0x34 };
    std::uint8_t image[2] = {};

    DisplayBitmaps::pack(source, sizeof source, image);

    // The high four bits of a pixel's first byte are kept: 0xA7 and 0x3C give 0xA and 0x3. The
    // second byte of the pair, 0xFF here, leaves no trace.
    EXPECT_EQ(image[0], 0xA3);
    EXPECT_EQ(image[1], 0x0F);
}

TEST(DisplayBitmaps, ImageIsEveryBitmapPackedInOrder)
{
    const std::vector<std::uint8_t> image = DisplayBitmaps::buildImage();
    ASSERT_EQ(image.size(), 276012u);

    const auto& table = DisplayBitmaps::table();
    for (const std::size_t index : { 0u, 1u, 2u, 10u, 73u }) {
        SCOPED_TRACE(index);
        const std::vector<std::uint8_t> source = DisplayBitmaps::sourceBytes(table[index]);
        ASSERT_EQ(source.size(), table[index].sourceSizeBytes());
        std::vector<std::uint8_t> packed(source.size() / 4);
        DisplayBitmaps::pack(source.data(), source.size(), packed.data());
        EXPECT_TRUE(std::equal(packed.begin(), packed.end(),
            image.begin() + static_cast<std::ptrdiff_t>(table[index].imageOffsetBytes())));
        // Blank bitmaps would pass the comparison above just as well.
        EXPECT_TRUE(std::any_of(packed.begin(), packed.end(), [](auto b) { return b != 0; }));
    }
    EXPECT_EQ(image, DisplayBitmaps::buildImage());
    EXPECT_NE(DisplayBitmaps::sourceBytes(table[10]), DisplayBitmaps::sourceBytes(table[11]));
}

} // namespace
} // namespace calyra
