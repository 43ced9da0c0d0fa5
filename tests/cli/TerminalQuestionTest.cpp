/*
 * Types answers into TerminalQuestion::ask through temporary files in place of the terminal, and
 * checks the returned decision together with the text shown.
 */
#include "cli/TerminalQuestion.h"
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace calyra {
namespace {

struct AnswerCase {
    const char* name;
    const char* typed;
    bool goesOn;
};

void PrintTo(const AnswerCase& answer, std::ostream* out)
{
    *out << answer.name;
}

class TerminalAnswers : public ::testing::TestWithParam<AnswerCase> { };

INSTANTIATE_TEST_SUITE_P(TerminalQuestion, TerminalAnswers,
    ::testing::Values(AnswerCase { "Y", "y\n", true }, AnswerCase { "YesInCapitals", "YES\n", true },
        AnswerCase { "SpacesAround", "  y \n", true }, AnswerCase { "EmptyLine", "\n", false },
        AnswerCase { "No", "n\n", false }, AnswerCase { "Other", "yep\n", false },
        AnswerCase { "EndOfInput", "", false }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_P(TerminalAnswers, OnlyYesGoesOn)
{
    std::FILE* in = std::tmpfile();
    std::fputs(GetParam().typed, in);
    // The write leaves the file position at the end, so without the rewind an answer would read as
    // end of input.
    std::rewind(in);
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(
        TerminalQuestion::ask("Overwrite the pedal's 64 presets from 'Gig set.bkp'?", in, out), GetParam().goesOn);
    const std::string shown = test::wholeStream(out);
    EXPECT_EQ(shown.rfind("Overwrite the pedal's 64 presets from 'Gig set.bkp'? [y/N] ", 0), 0u);
    // The closing words must appear exactly when the answer declines, which includes an empty line
    // and end of input.
    EXPECT_EQ(shown.find("Nothing was changed.") != std::string::npos, !GetParam().goesOn);
    std::fclose(in);
    std::fclose(out);
}

} // namespace
} // namespace calyra
