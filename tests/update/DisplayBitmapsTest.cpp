#include "update/DisplayBitmaps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace calyra {
namespace {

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

    EXPECT_EQ(DisplayBitmaps::imageOffset(0), 0u);
    EXPECT_EQ(DisplayBitmaps::imageOffset(1), 45u);
    EXPECT_EQ(DisplayBitmaps::imageOffset(2), 297u);
    EXPECT_EQ(DisplayBitmaps::imageOffset(73), 271916u);
    EXPECT_EQ(DisplayBitmaps::imageOffset(74), 276012u);
}

TEST(DisplayBitmaps, PacksTwoPixelsIntoEachImageByte)
{
    const std::uint8_t source[8] = { 0xA7, 0xFF, 0x3C, 0xFF, 0x0F, 0x12, 0xF0, 0x34 };
    std::uint8_t image[2] = {};

    DisplayBitmaps::pack(source, sizeof source, image);

    EXPECT_EQ(image[0], 0xA3);
    EXPECT_EQ(image[1], 0x0F);
}

TEST(DisplayBitmaps, ImageIsEveryBitmapPackedInOrder)
{
    const std::vector<std::uint8_t> image = DisplayBitmaps::buildImage();
    ASSERT_EQ(image.size(), 276012u);

    for (int index : { 0, 1, 2, 10, 73 }) {
        SCOPED_TRACE(index);
        const std::vector<std::uint8_t> source = DisplayBitmaps::sourceBytes(index);
        ASSERT_EQ(source.size(), DisplayBitmaps::table()[static_cast<std::size_t>(index)].sourceSizeBytes());
        std::vector<std::uint8_t> packed(source.size() / 4);
        DisplayBitmaps::pack(source.data(), source.size(), packed.data());
        EXPECT_TRUE(std::equal(packed.begin(), packed.end(),
            image.begin() + static_cast<std::ptrdiff_t>(DisplayBitmaps::imageOffset(index))));
        EXPECT_TRUE(std::any_of(packed.begin(), packed.end(), [](auto b) { return b != 0; }));
    }
    EXPECT_EQ(image, DisplayBitmaps::buildImage());
    EXPECT_NE(DisplayBitmaps::sourceBytes(10), DisplayBitmaps::sourceBytes(11));
}

} // namespace
} // namespace calyra
