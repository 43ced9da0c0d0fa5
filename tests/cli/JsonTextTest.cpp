/*
 * Checks that jsonString turns raw bytes into a quoted JSON string, whatever the bytes are.
 */
#include "cli/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace calyra {
namespace {

struct JsonCase {
    const char* name;
    std::string bytes;
    std::string json;
};

void PrintTo(const JsonCase& c, std::ostream* os)
{
    *os << c.name;
}

class JsonText : public ::testing::TestWithParam<JsonCase> { };

TEST_P(JsonText, GivesAValidStringLiteral)
{
    EXPECT_EQ(jsonString(GetParam().bytes), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(Titles, JsonText,
    ::testing::Values(JsonCase { "padded_title", "Clean Boost   ", "\"Clean Boost   \"" },
        JsonCase { "quote_and_backslash", "a\"b\\c", "\"a\\\"b\\\\c\"" },
        JsonCase { "zero_padding", std::string("Lead\0\0", 6), "\"Lead\\u0000\\u0000\"" },
        JsonCase { "utf8_kept_whole", "Caf\xC3\xA9", "\"Caf\xC3\xA9\"" },
        JsonCase { "character_cut_at_the_end", "Caf\xE2\x82", "\"Caf\\u00e2\\u0082\"" },
        JsonCase { "latin1_byte", "Caf\xE9!", "\"Caf\\u00e9!\"" }, JsonCase { "delete_byte", "\x7F", "\"\\u007f\"" }),
    [](const ::testing::TestParamInfo<JsonCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
