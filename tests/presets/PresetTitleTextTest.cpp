/*
 * Runs one check of PresetTitleText::fitTyped over a table of cases, where a case gives the bytes
 * already kept in the field, the text typed next, the part that must be accepted and whether the
 * rest must be reported as cut.
 */
#include "presets/PresetTitleText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace calyra {
namespace {

struct TypedCase {
    const char* name;
    // Counts bytes, not characters: with 13 kept, a two-byte letter would make 15, so nothing of
    // it is accepted and the result is a cut.
    std::size_t keptBytes;
    std::string typed;
    std::string accepted;
    bool cut;
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedTitle : public ::testing::TestWithParam<TypedCase> { };

// The field takes whole characters up to 14 bytes and says when it stopped.
TEST_P(TypedTitle, TakesWholeCharactersUpToFourteenBytes)
{
    const PresetTitleText::TypedFit fit = PresetTitleText::fitTyped(GetParam().keptBytes, GetParam().typed);
    EXPECT_EQ(fit.accepted, GetParam().accepted);
    EXPECT_EQ(fit.cut, GetParam().cut);
}

// A full field alone is not a cut: with 14 kept and nothing typed the total stays 14, so the last
// case expects false.
INSTANTIATE_TEST_SUITE_P(PresetTitleText, TypedTitle,
    ::testing::Values(TypedCase { "FitsWhole", 0, "Clean Sparkle", "Clean Sparkle", false },
        TypedCase { "FourteenExactly", 0, "Fourteen bytes", "Fourteen bytes", false },
        TypedCase { "SixteenCutAtFourteen", 0, "Sixteen bytes ok", "Sixteen bytes ", true },
        TypedCase { "FullFieldTakesNothing", 14, "a", "", true },
        TypedCase { "TwoByteLetterThatFits", 12, "\xC3\xA9", "\xC3\xA9", false },
        TypedCase { "TwoByteLetterWithOneByteLeft", 13, "\xC3\xA9", "", true },
        TypedCase { "ThreeByteSymbolNotSplit", 12, "\xE2\x82\xAC", "", true },
        TypedCase { "FourByteSymbolFits", 10, "\xF0\x9F\x8E\xB8", "\xF0\x9F\x8E\xB8", false },
        TypedCase { "NothingTyped", 14, "", "", false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace calyra
