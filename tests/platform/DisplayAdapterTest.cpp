/*
 * Checks the decision whether a window can be drawn, and the exact words shown when it cannot. The
 * probes are filled in by hand, so neither graphics nor a display server is needed and each answer
 * can be tested on any system. No value means that the program may go on.
 */
#include "platform/DisplayAdapter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace calyra::platform {
namespace {

struct DisplayCase {
    const char* name;
    DisplayAdapterProbe probe;
    std::optional<std::string> refusal;
};

void PrintTo(const DisplayCase& displayCase, std::ostream* out)
{
    *out << displayCase.name;
}

class DisplayRefusal : public testing::TestWithParam<DisplayCase> { };

TEST_P(DisplayRefusal, SaysWhyTheWindowCannotBeDrawnBeforeTheWindowLibraryTries)
{
    EXPECT_EQ(displayRefusal(GetParam().probe), GetParam().refusal);
}

// A failed query also comes with zero adapters, so the failure has to be looked at before the
// count, or the user would read that there is no adapter. The error code does not fit a signed
// 32-bit long and turns negative where long has that size; the text must show the same eight hex
// digits either way.
INSTANTIATE_TEST_SUITE_P(Answers, DisplayRefusal,
    testing::Values(DisplayCase { "OneAdapter", { true, 0, 1 }, std::nullopt },
        DisplayCase { "TwoAdapters", { true, 0, 2 }, std::nullopt },
        DisplayCase { "GraphicsRefused", { false, static_cast<long>(0x887A0004ul), 0 },
            "This software cannot draw its window: the system's graphics (DXGI) did not answer (error 0x887A0004)."
            " Software launch will now abort." },
        DisplayCase { "NoAdapter", { true, 0, 0 },
            "This software cannot draw its window: the system reports no display adapter."
            " Software launch will now abort." }),
    [](const testing::TestParamInfo<DisplayCase>& caseInfo) { return std::string(caseInfo.param.name); });

// The expected text is a plain pointer so that null can stand for no refusal.
struct DisplayServerCase {
    const char* name;
    bool answered;
    const char* displayName;
    const char* refusal; // null: none
};

void PrintTo(const DisplayServerCase& serverCase, std::ostream* out)
{
    *out << serverCase.name;
}

class DisplayServerRefusal : public testing::TestWithParam<DisplayServerCase> { };

TEST_P(DisplayServerRefusal, SaysThatTheWindowNeedsADisplayAndThatTheCommandLineDoesNot)
{
    DisplayServerProbe probe;
    probe.answered = GetParam().answered;
    probe.displayName = GetParam().displayName;
    // A std::string cannot be built from a null pointer, so null is turned into an empty optional
    // before the comparison.
    const std::optional<std::string> expected
        = GetParam().refusal != nullptr ? std::optional<std::string>(GetParam().refusal) : std::nullopt;
    EXPECT_EQ(displayServerRefusal(probe), expected);
}

// A silent display is named in the message, while an empty name gets its own wording, since
// quoting it would show just a pair of quotation marks.
INSTANTIATE_TEST_SUITE_P(Answers, DisplayServerRefusal,
    testing::Values(DisplayServerCase { "DisplayAnswers", true, ":0", nullptr },
        DisplayServerCase { "NamedDisplaySilent", false, ":99",
            "calyra needs a display for its window, and the display \":99\" does not answer."
            " calyra-cli works without a display. Software launch will now abort." },
        DisplayServerCase { "NoDisplayNamed", false, "",
            "calyra needs a display for its window, and none is set (DISPLAY is empty)."
            " calyra-cli works without a display. Software launch will now abort." }),
    [](const testing::TestParamInfo<DisplayServerCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra::platform
