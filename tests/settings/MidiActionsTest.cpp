/*
 * Checks the table of MIDI actions and the map that gives each action a CC number. The table is
 * tested by its page sizes, by sampled rows and by the joined texts of one page. The map is tested
 * with typed texts, where the parser and assign must agree, and then across its whole length after
 * one change. An action's index ties the parts together: it is the position in the table, the key
 * in the map and the CC number the action starts with.
 */
#include "settings/MidiActions.h"
#include "settings/MidiCcMap.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace calyra {
namespace {

TEST(MidiActions, SixPagesOfEighteenTwentyFiveTwentyFiveEightTwelveAndEight)
{
    const std::vector<int> expected { 18, 25, 25, 8, 12, 8 };
    // Running sum of the page sizes, which must match the first action of each page: 0, 18, 43,
    // 68, 76 and 88. Adding the last 8 gives 96, the size of the table.
    int first = 0;
    for (int page = 0; page < midiActions::pageCount; ++page) {
        EXPECT_EQ(midiActions::actionCountOfPage(page), expected[static_cast<std::size_t>(page)]) << page;
        EXPECT_EQ(midiActions::firstActionOfPage(page), first) << page;
        first += expected[static_cast<std::size_t>(page)];
    }
    EXPECT_EQ(midiActions::all().size(), 96u);
}

struct ActionCase {
    int index;
    int page;
    const char* name;
    const char* valueRange;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ActionCase.
void PrintTo(const ActionCase& c, std::ostream* out)
{
    *out << c.name;
}

class MidiAction : public ::testing::TestWithParam<ActionCase> { };

TEST_P(MidiAction, HasItsPageNameAndValueRangeExactlyAsShown)
{
    // at() throws on an index past the end, so a shortened table fails the test instead of being
    // read out of bounds.
    const auto& action = midiActions::all().at(static_cast<std::size_t>(GetParam().index));
    EXPECT_EQ(action.page, GetParam().page);
    EXPECT_EQ(action.name, GetParam().name);
    EXPECT_EQ(action.valueRange, GetParam().valueRange);
}

// Many of the indices sit on page borders, such as 17 and 18, 42 and 43, 67 and 68, 87 and 88, so
// an action that slips to the next page is noticed. The index also forms the test name, so two
// rows must not share one.
INSTANTIATE_TEST_SUITE_P(Table, MidiAction,
    ::testing::Values(ActionCase { 0, 0, "EQ bypass/engage", "Bypass = 0, Engage = 127" },
        ActionCase { 4, 0, "Stereo expander", "0 - 2" }, ActionCase { 7, 0, "Preset up/down", "Down = 0, Up =  127" },
        ActionCase { 9, 0, "EQ channel mode", "Linked = 0, Indep. = 127" },
        ActionCase { 17, 0, "R - Prototype", "0 - N" }, ActionCase { 18, 1, "L - ParaEQ type (band 1)", "0 - 127" },
        ActionCase { 27, 1, "L - ParaEQ gain (band 5)", "0 - 127" },
        ActionCase { 42, 1, "L - ParaEQ state (band 5)", "OFF = 0, ON = 127" },
        ActionCase { 43, 2, "R - ParaEQ type (band 1)", "0 - 127" },
        ActionCase { 67, 2, "R - ParaEQ state (band 5)", "OFF = 0, ON = 127" },
        ActionCase { 68, 3, "L - SimplEQ type", "0 - 6" }, ActionCase { 71, 3, "L - PultEQ treble", "0 - 127" },
        ActionCase { 72, 3, "R - SimplEQ type", "0 - 6" }, ActionCase { 76, 4, "L - PultEQ low peak", "0 - 127" },
        ActionCase { 87, 4, "R - PultEQ high freq", "0 - 127" }, ActionCase { 88, 5, "Limiter", "OFF = 0, ON = 127" },
        ActionCase { 89, 5, "Limiter channel mode", "Linked = 0, Indep. = 127" },
        ActionCase { 95, 5, "R - Limiter attack", "0 - 127" }),
    [](const auto& caseInfo) { return "Action" + std::to_string(caseInfo.param.index); });

TEST(MidiActions, APageTextHasOneLineForEachActionEachEndedByANewLine)
{
    EXPECT_EQ(midiActions::pageNamesText(3),
        "L - SimplEQ type\nL - SimplEQ bass\nL - SimplEQ mids\nL - PultEQ treble\n"
        "R - SimplEQ type\nR - SimplEQ bass\nR - SimplEQ mids\nR - PultEQ treble\n");
    EXPECT_EQ(midiActions::pageRangesText(3), "0 - 6\n0 - 127\n0 - 127\n0 - 127\n0 - 6\n0 - 127\n0 - 127\n0 - 127\n");
}

struct TypedCase {
    const char* name;
    const char* text;
    // Empty when the text must be refused.
    std::optional<int> number;
};

void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.name;
}

class TypedCcNumber : public ::testing::TestWithParam<TypedCase> { };

TEST_P(TypedCcNumber, IsTakenOnlyAsAWholeNumberFromZeroTo127)
{
    EXPECT_EQ(MidiCcMap::parseCcNumber(GetParam().text), GetParam().number);

    // Action 5 starts at CC 5, and no accepted text in the table gives 5. So "128" must return
    // false and leave 5, while " 64 " must return true and store 64.
    MidiCcMap map;
    EXPECT_EQ(map.assign(5, GetParam().text), GetParam().number.has_value());
    EXPECT_EQ(map.ccNumber(5), GetParam().number.value_or(5));
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedCcNumber,
    ::testing::Values(TypedCase { "Zero", "0", 0 }, TypedCase { "Highest", "127", 127 },
        TypedCase { "Blanks", " 64 ", 64 }, TypedCase { "LeadingZeros", "007", 7 },
        TypedCase { "JustTooHigh", "128", std::nullopt }, TypedCase { "TwoHundred", "200", std::nullopt },
        TypedCase { "Letters", "abc", std::nullopt }, TypedCase { "Empty", "", std::nullopt },
        TypedCase { "Negative", "-1", std::nullopt }, TypedCase { "Fraction", "12.5", std::nullopt },
        TypedCase { "Plus", "+5", std::nullopt }, TypedCase { "DigitsThenLetters", "12a", std::nullopt },
        TypedCase { "Huge", "99999999999999999999", std::nullopt }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MidiCcMap, StartsWithEachActionsOwnIndexAndChangesOnlyTheActionTyped)
{
    MidiCcMap map;
    ASSERT_EQ(map.actionCount(), 96);

    // CC 3 already belongs to action 3, so this also shows that two actions may share a number.
    ASSERT_TRUE(map.assign(88, "3"));

    for (int action = 0; action < map.actionCount(); ++action)
        EXPECT_EQ(map.ccNumber(action), action == 88 ? 3 : action) << action;
    // Valid actions run from 0 to 95; these two lie just outside on either side.
    EXPECT_FALSE(map.assign(96, "3"));
    EXPECT_FALSE(map.assign(-1, "3"));
}

} // namespace
} // namespace calyra
