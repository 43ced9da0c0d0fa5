#include "theme/TypefaceTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace calyra {
namespace {

TEST(TypefaceTable, NumbersZeroToFourGiveTheFiveWeightsOfOneFamily)
{
    const char* const styles[] = { "Light", "Regular", "Medium", "Bold", "Black" };
    for (int weight = lightWeight; weight <= blackWeight; ++weight) {
        SCOPED_TRACE(weight);
        const auto typeface = typefaceForWeight(weight);
        ASSERT_NE(typeface, nullptr);
        EXPECT_EQ(typeface->getName(), "Roboto");
        EXPECT_EQ(typeface->getStyle(), styles[weight]);
        EXPECT_EQ(typefaceForWeight(weight), typeface) << "the table is built once and shared";
    }
}

TEST(TypefaceTable, NumbersOutsideTheTableThrowInvalidArgument)
{
    for (const int weight : { -1, 5 }) {
        SCOPED_TRACE(weight);
        try {
            typefaceForWeight(weight);
            FAIL() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "Invalid weight value.");
        }
    }
}

TEST(TypefaceTable, FontForWeightUsesTheEmbeddedTypefaceAtTheHeight)
{
    const auto font = fontForWeight(boldWeight, 26.0f);
    EXPECT_EQ(font.getTypefacePtr(), typefaceForWeight(boldWeight));
    EXPECT_FLOAT_EQ(font.getHeight(), 26.0f);
    EXPECT_GT(font.getStringWidthFloat("Velmora"), 0.0f);
}

} // namespace
} // namespace calyra
