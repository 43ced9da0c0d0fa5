/*
 * Drives PresetListModel without a window or a pedal. FakePedal stands behind the model's
 * callbacks and records which presets were asked for and which records were handed on, so the
 * tests can compare selection, titles and reads after each click. The rest covers the leave guard,
 * the marks for unsaved work, editing of titles and paging by buttons and wheel.
 * PresetTitleText::check, which judges a title's text, is tested here as well. Callbacks have to
 * be set before the click or edit that needs them.
 */
#include "presets/PresetListModel.h"
#include "tests/support/PresetNumbers.h"

#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <ostream>
#include <vector>

namespace calyra {
namespace {

// Pads with spaces to the 14 bytes a title has, so "Kept" becomes "Kept" and ten spaces.
TitleBytes titleBytes(const std::string& text)
{
    return PresetTitleText::fromText(text);
}

// Keeps the padding, which is why the expected texts below end in spaces.
std::string asText(const TitleBytes& title)
{
    return std::string(title.begin(), title.end());
}

// A pedal behind the list's read callback: each preset's record starts with
// its number and its title is "Preset N"; presets in `failing` cannot be read.
struct FakePedal {
    // Every preset asked for, in order, including those whose read then fails.
    std::vector<int> reads;
    std::vector<int> failing;
    // The first byte of each record the list passed on, which is the number of the preset it came
    // from.
    std::vector<int> recordsHanded;

    // Both callbacks keep the address of this pedal, so it must neither be moved nor destroyed
    // while the list can still call them.
    void attach(PresetListModel& list)
    {
        list.setReadPreset([this](int preset) -> std::optional<OnePresetImage> {
            // Noted before the check for failure, so a failed attempt counts as a read too.
            reads.push_back(preset);
            if (std::find(failing.begin(), failing.end(), preset) != failing.end())
                return std::nullopt;
            OnePresetImage image {};
            // The record carries the number counted from 0 and the title the one counted from 1:
            // preset 5 gives byte 5 and "Preset 6".
            image[0] = static_cast<std::uint8_t>(preset);
            const TitleBytes title = titleBytes("Preset " + std::to_string(preset + 1));
            std::copy(title.begin(), title.end(), image.begin() + PresetImageLayout::onePresetTitleOffset);
            return image;
        });
        list.setRecordRead([this](const PresetRecord& record) { recordsHanded.push_back(record.bytes()[0]); });
    }
};

TEST(PresetListModel, StartsWithPlaceholdersAndRowZeroSelectedShowingItsPlaceholderAsTitle)
{
    const PresetListModel list;
    EXPECT_EQ(list.selectedIndex(), 0);
    // The selected row is a space followed by the 14 bytes of the current title. That title starts
    // with a space where the placeholder has its "<", so the row differs from the plain "< empty
    // >" of row 1.
    EXPECT_EQ(list.rowText(0), "  empty >      ");
    EXPECT_EQ(list.rowText(1), "< empty >");
    EXPECT_EQ(asText(list.currentTitle()), " empty >      ");
    EXPECT_EQ(list.header(), std::string("PC#  Patch          Titles              Bypass"));
}

TEST(PresetListModel, TheSelectedRowClickedAgainReadsNothing)
{
    PresetListModel list;
    FakePedal pedal;
    pedal.attach(list);

    // False means the click led to nothing: row 0 is selected from the start, and the pedal is not
    // asked again.
    EXPECT_FALSE(list.clickRow(0));
    EXPECT_TRUE(pedal.reads.empty());
    EXPECT_EQ(list.selectedIndex(), 0);
}

TEST(PresetListModel, AnotherRowIsReadOnceAndSelectedWithThePedalsTitleAndRecord)
{
    PresetListModel list;
    FakePedal pedal;
    pedal.attach(list);

    EXPECT_TRUE(list.clickRow(5));

    EXPECT_EQ(pedal.reads, std::vector<int>({ 5 }));
    EXPECT_EQ(list.selectedIndex(), 5);
    // One leading space and the 14 title bytes: "Preset 6" has eight characters and is followed by
    // six spaces.
    EXPECT_EQ(list.rowText(5), " Preset 6      ");
    EXPECT_EQ(asText(list.currentTitle()), "Preset 6      ");
    EXPECT_EQ(pedal.recordsHanded, std::vector<int>({ 5 }));
}

TEST(PresetListModel, AFailedReadOfAnotherRowLeavesHighlightTitleAndRecordTogether)
{
    PresetListModel list;
    FakePedal pedal;
    pedal.attach(list);
    list.clickRow(2);
    // Gives row 9 a title of its own while row 2 stays selected, so the test can tell whether the
    // failed read changes that row.
    list.showTitle(9, titleBytes("Kept"));
    pedal.failing = { 9 };

    list.clickRow(9);

    EXPECT_EQ(list.selectedIndex(), 2);
    // Highlight, title and record must all still belong to preset 2. Were only one of them to move
    // on, the user would see one preset's title beside another one's values.
    EXPECT_EQ(asText(list.currentTitle()), "Preset 3      ");
    EXPECT_EQ(list.rowText(9), " Kept          ");
    EXPECT_EQ(pedal.recordsHanded, std::vector<int>({ 2 }));
}

struct LeaveCase {
    const char* name;
    // Whether the guard calls the continuation it is given, as it would once the edits are safe.
    bool letGo;
    int selectedAfter;
    std::vector<int> reads;
};

void PrintTo(const LeaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeavingThePreset : public ::testing::TestWithParam<LeaveCase> { };

// A click on another row asks the leave guard first: nothing is read while
// the user keeps the edits.
TEST_P(LeavingThePreset, WaitsForTheGuardBeforeReadingAnotherRow)
{
    PresetListModel list;
    FakePedal pedal;
    pedal.attach(list);
    int asked = 0;
    // The model hands over the rest of the click as a function. Calling it carries out the change
    // of row; dropping it leaves everything as it was.
    list.setLeaveGuard([&](std::function<void()> leave) {
        ++asked;
        if (GetParam().letGo)
            leave();
    });

    // True in both cases: the return value says that the click was taken up, not that the
    // selection has moved.
    EXPECT_TRUE(list.clickRow(5));

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list.selectedIndex(), GetParam().selectedAfter);
    // An empty list is expected when the user stays, so the guard is asked before the pedal and
    // not after.
    EXPECT_EQ(pedal.reads, GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(PresetListModel, LeavingThePreset,
    ::testing::Values(LeaveCase { "EditsSafe", true, 5, { 5 } }, LeaveCase { "UserStays", false, 0, {} }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct MarkCase {
    const char* name;
    bool recordUnsaved;
    bool titleUnsaved;
    // The text on the number button of the selected row, counted from 1, with a star when anything
    // is unsaved.
    const char* selectedNumber;
    const char* note;
};

void PrintTo(const MarkCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnsavedMarks : public ::testing::TestWithParam<MarkCase> { };

TEST_P(UnsavedMarks, ShowOnTheSelectedRowAndInTheHeaderOnly)
{
    PresetListModel list;
    // No callbacks are set here: the row is selected without a pedal, and the marks depend only on
    // the two flags passed next.
    list.selectPreset(9);

    list.showUnsaved(GetParam().recordUnsaved, GetParam().titleUnsaved);

    EXPECT_EQ(list.numberButtonText(9), GetParam().selectedNumber);
    EXPECT_EQ(list.numberButtonText(10), "11");
    EXPECT_EQ(list.unsavedNote(), GetParam().note);
    // Follows the title flag alone. With only the record edited, the number has its star but the
    // title does not count as pending.
    EXPECT_EQ(list.isTitlePending(9), GetParam().titleUnsaved);
    EXPECT_FALSE(list.isTitlePending(10));
}

INSTANTIATE_TEST_SUITE_P(PresetListModel, UnsavedMarks,
    ::testing::Values(MarkCase { "OnThePedal", false, false, "10", "" },
        MarkCase { "RecordEdited", true, false, "10*", "* 10: edits not written to the pedal" },
        MarkCase { "TitleTyped", false, true, "10*", "* 10: title not written to the pedal" },
        MarkCase { "Both", true, true, "10*", "* 10: edits and title not written to the pedal" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct TitleEditCase {
    const char* name;
    std::string typed;
    // The current title after the edit; empty where the edit is not taken.
    std::string title;
};

void PrintTo(const TitleEditCase& edit, std::ostream* out)
{
    *out << edit.name;
}

class TitleEdit : public ::testing::TestWithParam<TitleEditCase> { };

TEST_P(TitleEdit, BecomesTheCurrentTitlePaddedToFourteenBytesOrIsNotTaken)
{
    PresetListModel list;
    list.commitTitleEdit(0, GetParam().typed);
    if (GetParam().title.empty()) {
        // A fresh list shows what an edit that is not taken must leave behind, so the
        // placeholder's text need not be repeated here.
        const PresetListModel untouched;
        EXPECT_EQ(list.currentTitle(), untouched.currentTitle());
        EXPECT_EQ(list.rowText(0), untouched.rowText(0));
        return;
    }
    // A blank edit also comes this way, as its expected title is fourteen spaces and not an empty
    // string.
    EXPECT_EQ(asText(list.currentTitle()), GetParam().title);
    EXPECT_EQ(list.rowText(0), " " + GetParam().title);
}

const std::string untouched;

// Trailing spaces are not counted: 14 letters and three typed spaces are 17 bytes and still fit.
// Length is measured in bytes, so six "é" and an X make 13 and get one space, while 13 letters and
// an "é" make 15 and are refused. A refused title is never shortened to fit.
INSTANTIATE_TEST_SUITE_P(PresetListModel, TitleEdit,
    ::testing::Values(TitleEditCase { "ThreeCharacters", "Abc", "Abc           " },
        TitleEditCase { "FourteenCharactersAndPadding", "ABCDEFGHIJKLMN   ", "ABCDEFGHIJKLMN" },
        TitleEditCase { "TwentyCharactersAreNotCutButRefused", "ABCDEFGHIJKLMNOPQRST", untouched },
        TitleEditCase { "Empty", "", "              " },
        // "é" is two bytes: thirteen of them do not fit, six do and leave two spaces.
        TitleEditCase { "NonAsciiCountsItsBytes", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9X",
            "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9X " },
        TitleEditCase { "CharacterThatDoesNotFitWholeIsRefused", "ABCDEFGHIJKLM\xC3\xA9", untouched },
        TitleEditCase { "LineBreakIsRefused", "Lead\nBoost", untouched }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct TitleRuleCase {
    const char* name;
    std::string text;
    // The start of the reason; empty where the title is taken.
    std::string refusal;
};

void PrintTo(const TitleRuleCase& rule, std::ostream* out)
{
    *out << rule.name;
}

class TitleRule : public ::testing::TestWithParam<TitleRuleCase> { };

// Checks the rule by itself, without a list. Only the start of the reason is compared, so a reason
// may go on with details.
TEST_P(TitleRule, TakesWholePlainTextOfAtMostFourteenBytes)
{
    const Outcome checked = PresetTitleText::check(GetParam().text);
    if (GetParam().refusal.empty()) {
        EXPECT_TRUE(checked.succeeded()) << checked.context();
        return;
    }
    EXPECT_EQ(checked.statusNow(), Status::refused);
    EXPECT_EQ(checked.context().rfind(GetParam().refusal, 0), 0u) << checked.context();
}

const std::string notUtf8 = "the title is not valid UTF-8 text";
const std::string control = "the title holds a control character";

// The broken texts differ in kind: C0 AF is a two-byte form of "/", ED A0 80 is the surrogate
// U+D800, and F4 90 80 80 would be U+110000, one past the last code point. C2 9B is valid UTF-8
// but a control character. Some literals are split because a hex escape takes in every hex digit
// that follows, such as the "be" of "ber" or the "31" of "31mRed".
INSTANTIATE_TEST_SUITE_P(PresetTitleText, TitleRule,
    ::testing::Values(TitleRuleCase { "Empty", "", "" }, TitleRuleCase { "FourteenBytes", "ABCDEFGHIJKLMN", "" },
        TitleRuleCase { "ThirteenCharactersInFourteenBytes",
            "\xC3\x9C"
            "ber Lead 123",
            "" },
        TitleRuleCase { "FourByteCharacter", "Bass \xF0\x9F\x8E\xB8", "" },
        TitleRuleCase { "FifteenBytes", "ABCDEFGHIJKLMNO", "the title \"ABCDEFGHIJKLMNO\" is 15 bytes long" },
        TitleRuleCase { "CharacterCutAtTheEnd", "ABCDEFGHIJKLM\xC3", notUtf8 },
        TitleRuleCase { "LoneContinuationByte", "A\x80", notUtf8 },
        TitleRuleCase { "OverlongSlash", "A\xC0\xAF", notUtf8 },
        TitleRuleCase { "Surrogate", "A\xED\xA0\x80", notUtf8 },
        TitleRuleCase { "BeyondUnicode", "A\xF4\x90\x80\x80", notUtf8 },
        TitleRuleCase { "Tab", "Lead\tBoost", control }, TitleRuleCase { "LineBreak", "Lead\n", control },
        TitleRuleCase { "ByteOne", "\x01Lead", control }, TitleRuleCase { "Delete", "Lead\x7F", control },
        TitleRuleCase { "EscapeSequence", "\x1B[31mRed", control },
        TitleRuleCase { "SingleByteCsi",
            "\xC2\x9B"
            "31mRed",
            control }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PresetListModel, EveryCommittedEditOfTheSelectedRowBecomesTheCurrentTitle)
{
    PresetListModel list;
    list.commitTitleEdit(0, "First");
    // A second edit of the same row must replace the first, which would fail if only the first one
    // were passed on.
    list.commitTitleEdit(0, "Second");
    EXPECT_EQ(asText(list.currentTitle()), "Second        ");
}

TEST(PresetListModel, EditingAnotherRowSelectsItFirst)
{
    PresetListModel list;
    FakePedal pedal;
    pedal.attach(list);

    // This call reads and selects the row; the commit then finds it selected and does not read
    // again, so reads holds 12 once.
    list.beginTitleEdit(12);
    list.commitTitleEdit(12, "Lead");

    EXPECT_EQ(pedal.reads, std::vector<int>({ 12 }));
    EXPECT_EQ(list.selectedIndex(), 12);
    EXPECT_EQ(asText(list.currentTitle()), "Lead          ");
}

TEST(PresetListModel, AnEditOfARowThatCouldNotBeSelectedIsNotTaken)
{
    PresetListModel list;
    FakePedal pedal;
    pedal.attach(list);
    list.showTitle(12, titleBytes("Twelve"));
    pedal.failing = { 12 };

    // The read fails, so row 0 stays selected. The commit below names row 12, which is not the
    // selected one, and is dropped; otherwise the text would reach a preset whose record was never
    // loaded.
    list.beginTitleEdit(12);
    list.commitTitleEdit(12, "Lead");

    EXPECT_EQ(list.rowText(12), " Twelve        ");
    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(asText(list.currentTitle()), " empty >      ");
}

TEST(PresetListModel, ATitleShownForAnotherRowLeavesTheCurrentTitle)
{
    PresetListModel list;
    list.commitTitleEdit(0, "Mine");
    // Only row 7 gets this title. The current title belongs to the selected row, which is still
    // row 0.
    list.showTitle(7, titleBytes("Other"));
    EXPECT_EQ(asText(list.currentTitle()), "Mine          ");
}

TEST(PresetListModel, IgnoresPresetsOutsideTheList)
{
    PresetListModel list;
    for (const int preset : test::presetsOutOfRange) {
        list.showTitle(preset, titleBytes("Out of range"));
        list.selectPreset(preset);
    }

    EXPECT_EQ(list.selectedIndex(), 0);
    // The last row must still hold its placeholder: a number beyond the end that was clamped
    // instead of ignored would have put its title there.
    EXPECT_EQ(list.rowText(test::lastPreset), PresetListModel::placeholderText);
}

TEST(PresetListModel, ScrollingStopsAtTheFirstAndLastPage)
{
    PresetListModel list;
    list.scrollUp();
    EXPECT_EQ(list.pageInView(), 0);
    // Ten clicks are more than the eight pages need, so the last ones must have no effect.
    for (int click = 0; click < 10; ++click)
        list.scrollDown();
    EXPECT_EQ(list.pageInView(), 7);
}

// The wheel over the list: a notch down, the next page; a touch pad's small
// turns add up to a notch; the list stops at its first and last page.
struct WheelCase {
    const char* name;
    int startPage;
    std::vector<float> turns; // in notches, down negative
    int pageAfter;
};

void PrintTo(const WheelCase& wheelCase, std::ostream* out)
{
    *out << wheelCase.name;
}

class WheelOverTheList : public testing::TestWithParam<WheelCase> { };

TEST_P(WheelOverTheList, TurnsPages)
{
    PresetListModel list;
    list.scrollToPage(GetParam().startPage);
    for (const float notches : GetParam().turns)
        list.turnWheel(notches * PresetListModel::wheelNotch);
    EXPECT_EQ(list.pageInView(), GetParam().pageAfter);
}

// Three quarters of a notch turn no page, and the fourth turns one. A single event may be worth
// several pages: two notches down from page 2 lead to page 4. Turning half a notch down, up and
// down again never completes a notch, so page 3 stays in view.
INSTANTIATE_TEST_SUITE_P(Turns, WheelOverTheList,
    testing::Values(WheelCase { "OneNotchDown", 0, { -1.0f }, 1 }, WheelCase { "ThreeNotchesUp", 5, { 1, 1, 1 }, 2 },
        WheelCase { "TwoNotchesInOneEvent", 2, { -2.0f }, 4 },
        WheelCase { "TouchPadQuarters", 0, { -0.25f, -0.25f, -0.25f }, 0 },
        WheelCase { "TouchPadQuartersMakeANotch", 0, { -0.25f, -0.25f, -0.25f, -0.25f }, 1 },
        WheelCase { "BackAndForthCountsAfresh", 3, { -0.5f, 0.5f, -0.5f }, 3 },
        WheelCase { "PastTheLastPage", 7, { -1.0f, -1.0f }, 7 }, WheelCase { "PastTheFirstPage", 0, { 1.0f }, 0 }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PresetListModel, EachPageButtonScrollsToItsPageAndReturnsToTheList)
{
    PresetListModel list;
    for (int page = 0; page < 8; ++page) {
        // Opened anew in each round, because choosing a page closes the selector.
        list.openPageSelector();
        EXPECT_EQ(list.header(), std::string("Select page"));
        list.choosePage(page);
        EXPECT_FALSE(list.isPageSelectorOpen());
        EXPECT_EQ(list.pageInView(), page);
    }
    // Pages count from 0 and hold eight presets: page 7 starts at 7 * 8 + 1 = 57 and ends at 64.
    EXPECT_EQ(PresetListModel::pageButtonText(7), "57 - 64");
}

} // namespace
} // namespace calyra
