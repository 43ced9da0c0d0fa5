/*
 * Checks that the lookup from text weight to typeface yields the right family and style for five
 * weights, and that a font made from it has the requested height.
 */
#include "theme/TypefaceTable.h"

#include <gtest/gtest.h>

namespace calyra {
namespace {

TEST(TypefaceTable, TheFiveWeightsAreTheFiveStylesOfOneFamily)
{
    const struct {
        TextWeight weight;
        const char* style;
    } weights[] = {
        { lightWeight, "Light" },
        { regularWeight, "Regular" },
        { mediumWeight, "Medium" },
        { boldWeight, "Bold" },
        { blackWeight, "Black" },
    };
    for (const auto& each : weights) {
        SCOPED_TRACE(each.style);
        const auto typeface = typefaceForWeight(each.weight);
        // Ends the test on null, since the checks below go through the pointer.
        ASSERT_NE(typeface, nullptr);
        EXPECT_EQ(typeface->getName(), "Roboto");
        EXPECT_EQ(typeface->getStyle(), each.style);
        EXPECT_EQ(typefaceForWeight(each.weight), typeface) << "the table is built once and shared";
    }
}

TEST(TypefaceTable, FontForWeightUsesTheEmbeddedTypefaceAtTheHeight)
{
    const auto font = fontForWeight(boldWeight, 26.0f);
    EXPECT_EQ(font.getTypefacePtr(), typefaceForWeight(boldWeight));
    EXPECT_FLOAT_EQ(font.getHeight(), 26.0f);
    // The height says nothing about the glyphs; a positive width shows that the text can be
    // measured.
    EXPECT_GT(font.getStringWidthFloat("Velmora"), 0.0f);
}

} // namespace
} // namespace calyra
