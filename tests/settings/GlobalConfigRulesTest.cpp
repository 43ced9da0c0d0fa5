/*
 * Checks the rules that link the choices of the global settings, and the lists those choices come
 * from. GlobalConfigRules is fed item ids in the order a user would pick them and is then asked
 * which fields are enabled and which description to show. The lists in globalConfigChoices are
 * tested for their size, for sample entries and for descriptions that fit their field. Switches
 * are counted from 0, while item ids start at 1.
 */
#include "settings/GlobalConfigRules.h"
#include "settings/GlobalConfigChoices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace calyra {
namespace {

namespace choices = globalConfigChoices;

// choicesMade is applied in order, so a later id replaces an earlier one: { 2, 1 } ends with the
// stereo cable.
struct AuxInputCase {
    const char* name;
    std::vector<int> choicesMade;
    bool firstEnabled;
    bool thirdEnabled;
};

void PrintTo(const AuxInputCase& c, std::ostream* out)
{
    *out << c.name;
}

class AuxInputChoice : public ::testing::TestWithParam<AuxInputCase> { };

TEST_P(AuxInputChoice, EnablesTheFirstAndThirdSwitchOnlyWithTheStereoCable)
{
    GlobalConfigRules rules;
    for (const int itemId : GetParam().choicesMade)
        rules.chooseAuxInput(itemId);

    EXPECT_EQ(rules.switchFunctionEnabled(0), GetParam().firstEnabled);
    // The middle switch is usable with either cable and even before a choice, so it has no column
    // in the table.
    EXPECT_TRUE(rules.switchFunctionEnabled(1));
    EXPECT_EQ(rules.switchFunctionEnabled(2), GetParam().thirdEnabled);
}

// With nothing chosen the outer switches are disabled, just as with the mono cable.
INSTANTIATE_TEST_SUITE_P(Choices, AuxInputChoice,
    ::testing::Values(AuxInputCase { "StereoCable", { 1 }, true, true },
        AuxInputCase { "MonoCable", { 2 }, false, false }, AuxInputCase { "MonoThenStereoAgain", { 2, 1 }, true, true },
        AuxInputCase { "NothingChosen", {}, false, false }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The pairs hold a switch index and an item id, applied from left to right. The description
// belongs to the last pair alone, while favoriteEnabled depends on what all the switches hold in
// the end.
struct FunctionCase {
    const char* name;
    std::vector<std::pair<int, int>> switchAndItem;
    bool favoriteEnabled;
    const char* description;
};

void PrintTo(const FunctionCase& c, std::ostream* out)
{
    *out << c.name;
}

class SwitchFunctionChoice : public ::testing::TestWithParam<FunctionCase> { };

TEST_P(SwitchFunctionChoice, EnablesTheFavoriteWhileASwitchCallsItAndDescribesTheLastChoice)
{
    GlobalConfigRules rules;
    for (const auto& [switchIndex, itemId] : GetParam().switchAndItem)
        rules.chooseSwitchFunction(switchIndex, itemId);

    EXPECT_EQ(rules.favoritePresetEnabled(), GetParam().favoriteEnabled);
    EXPECT_EQ(rules.description(), GetParam().description);
}

// Item 7 is the favorite. In AnotherSwitchStillFavorite switch 0 goes from 7 to 3, but switch 2
// still holds 7, so the field stays enabled while the text is that of item 3. Item 12 depends on
// the switch: on the middle one it is the global bypass and has no text, on an outer one it is
// Momentary-B. The bypass row also shows that an empty text replaces the one before it.
INSTANTIATE_TEST_SUITE_P(Choices, SwitchFunctionChoice,
    ::testing::Values(FunctionCase { "NothingChosen", {}, false, "" },
        FunctionCase { "FirstSwitchFavorite", { { 0, 7 } }, true, "> Favorite Preset,  < Hold : for Auto-Swell >" },
        FunctionCase {
            "FavoriteChangedBack", { { 0, 7 }, { 0, 1 } }, false, "> Scroll up the Bank,  < Hold : Auto-Swell >" },
        FunctionCase { "AnotherSwitchStillFavorite", { { 0, 7 }, { 2, 7 }, { 0, 3 } }, true,
            "> Scroll up the Page,  < Hold : Auto-Swell >" },
        FunctionCase { "MiddleSwitchFavorite", { { 1, 7 } }, true, "> Favorite Preset,  < Hold : for Auto-Swell >" },
        FunctionCase { "BypassEngageHasNoDescription", { { 0, 5 }, { 1, 12 } }, false, "" },
        FunctionCase { "OuterMomentaryB", { { 2, 12 } }, false, "> Activate patch B, only when switch is held down." },
        FunctionCase { "LongestDescriptionWhole", { { 0, 8 } }, false,
            "> Cuts delay time by 3/4, only when switch is held down." }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(GlobalConfigChoices, EveryOuterFunctionHasACompleteDescriptionThatFitsItsField)
{
    for (const ChoiceItem& item : choices::outerSwitchFunctionItems()) {
        const std::string description = choices::functionDescription(0, item.id);
        EXPECT_FALSE(description.empty()) << item.text;
        // Strictly less, so one byte of the field stays over for a terminating zero.
        EXPECT_LT(description.size(), choices::descriptionFieldBytes) << item.text;
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a test for the prefix.
        EXPECT_EQ(description.rfind("> ", 0), 0u) << item.text;
    }
}

// list is a function and not a list, so it is called when the test runs. samples holds just a few
// entries; the size guards the rest.
struct ListCase {
    const char* name;
    const ChoiceList& (*list)();
    std::size_t size;
    std::vector<ChoiceItem> samples;
};

void PrintTo(const ListCase& c, std::ostream* out)
{
    *out << c.name;
}

class OptionList : public ::testing::TestWithParam<ListCase> { };

TEST_P(OptionList, HoldsItsItemsUnderTheirIds)
{
    const ChoiceList& items = GetParam().list();
    ASSERT_EQ(items.size(), GetParam().size);
    for (const ChoiceItem& sample : GetParam().samples) {
        const auto found
            = std::find_if(items.begin(), items.end(), [&](const ChoiceItem& i) { return i.id == sample.id; });
        // Ends the test when the id is missing, because the next line would otherwise read past
        // the end of the list.
        ASSERT_NE(found, items.end()) << sample.id;
        EXPECT_EQ(found->text, sample.text);
    }
}

// Outer and middle switches have lists of equal length in which the same id can mean different
// things, so both are sampled at 12. The favorites run in pairs: an odd id is an A and an even one
// a B, with the number (id + 1) / 2 rounded down. Id 3 gives 2A and id 32 gives 16B.
INSTANTIATE_TEST_SUITE_P(Lists, OptionList,
    ::testing::Values(ListCase { "AuxInput", choices::auxInputItems, 2,
                          { { 1, "Two or 3 buttons + stereo (TRS) cable" }, { 2, "One button + mono (TS) cable" } } },
        ListCase { "OuterSwitch", choices::outerSwitchFunctionItems, 12,
            { { 1, "Bank Up" }, { 7, "Favorite" }, { 8, "Warp-Dotted" }, { 12, "Momentary-B" } } },
        ListCase { "MiddleSwitch", choices::middleSwitchFunctionItems, 12,
            { { 11, "Momentary-A" }, { 12, "Bypass-Engage (global)" } } },
        ListCase { "FavoritePreset", choices::favoritePresetItems, 32,
            { { 1, "1A" }, { 2, "1B" }, { 3, "2A" }, { 31, "16A" }, { 32, "16B" } } },
        ListCase { "TopPage", choices::topPageItems, 4, { { 1, "1" }, { 4, "4" } } },
        ListCase { "PresetAccess", choices::presetAccessItems, 1, { { 1, "64" } } }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
