/*
 * Checks what CliReporter writes to a stream, byte for byte. Each test gives a reporter a
 * temporary file, feeds it progress and log lines as a running command would, and reads the file
 * back through the same handle. The lines style must give one line per tenth reached, the bar
 * style one line redrawn after a carriage return and blanked when its phase ends. Further tests
 * cover the rewording of log lines and the quiet mode, which holds lines back until asked for
 * them.
 */
#include "cli/CliReporter.h"
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace calyra {
namespace {

// Runs one whole phase: a title between dashes at 0, then the values, then a log line. The stream
// is read after the reporter is destroyed, so anything it still writes at its end would count too.
std::string progressText(CliReporter::ProgressStyle style, std::vector<double> values = { 0.05, 0.12, 0.19, 0.37 })
{
    std::FILE* stream = std::tmpfile();
    {
        CliReporter reporter(stream, style);
        reporter.setStatus(0.0, "- Updating firmware (Block A) -");
        for (const double value : values)
            reporter.setStatus(value, (std::to_string(static_cast<int>(value * 100)) + "%").c_str());
        reporter.appendLog("[09:05:03]:  done\n");
    }
    const std::string text = test::wholeStream(stream);
    std::fclose(stream);
    return text;
}

TEST(CliReporter, PlainLinesTellEachTenthWithItsPhase)
{
    // 0.05 is still in the tenth already told as 0%, 0.12 gives 10%, 0.19 adds nothing, and 0.37
    // gives 30%. The skipped 20% is not made up for.
    EXPECT_EQ(progressText(CliReporter::ProgressStyle::lines),
        "Updating firmware (Block A) 0%\nUpdating firmware (Block A) 10%\n"
        "Updating firmware (Block A) 30%\n[09:05:03]:  done\n");
}

// Restoring the presets gives percentages only; the command names their phase.
TEST(CliReporter, APhaseNamedByTheCommandLeadsThePercentages)
{
    std::FILE* stream = std::tmpfile();
    {
        CliReporter reporter(stream, CliReporter::ProgressStyle::lines);
        reporter.beginPhase("Restoring presets");
        reporter.setStatus(0.5, "50%");
    }
    // A stream that was written to must be repositioned before it is read.
    std::rewind(stream);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
    EXPECT_STREQ(line, "Restoring presets 50%\n");
    std::fclose(stream);
}

TEST(CliReporter, ATerminalSeesOneBarRewrittenInPlace)
{
    const std::string text = progressText(CliReporter::ProgressStyle::bar);
    // The bar has 30 cells: 0.37 of them is 11.1, so 11 are filled and 19 are dots.
    const std::string last = "\rUpdating firmware (Block A)       37% [###########...................]";
    EXPECT_NE(text.find(last), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 18), "[09:05:03]:  done\n");
    // The log line takes the last 18 characters, so the first newline of all must be the one just
    // before it, which ends the unfinished bar. A newline anywhere earlier would mean the bar was
    // not redrawn in place.
    EXPECT_EQ(text.find('\n'), text.size() - 19) << "only the log line ends a line";
}

// What follows a finished phase (the next line, the command's answer on
// standard output) starts on a clean line, not glued to the bar.
TEST(CliReporter, AFinishedBarIsClearedBeforeWhatFollows)
{
    const std::string text = progressText(CliReporter::ProgressStyle::bar, { 0.5, 1.0 });
    const std::string cleared = "\r" + std::string(70, ' ') + "\r";
    // Without this check a shorter text would make the unsigned subtraction below wrap round, and
    // substr would throw.
    ASSERT_GE(text.size(), cleared.size() + 18);
    EXPECT_EQ(text.substr(text.size() - 18 - cleared.size()), cleared + "[09:05:03]:  done\n");
}

// Ten steps of a tenth sum to a hair under 1: the phase is finished all the
// same, its bar at 100 and cleared, not left standing at 99.
TEST(CliReporter, StepsThatSumToTheWholeFinishThePhase)
{
    std::vector<double> tenths;
    double sum = 0.0;
    // Stores the running sum, whose last value is 0.9999999999999999. progressText cuts that to
    // the label "99%", so the test also shows that the bar's figure is not copied from the label.
    for (int step = 0; step < 10; ++step)
        tenths.push_back(sum += 0.1);
    const std::string text = progressText(CliReporter::ProgressStyle::bar, tenths);
    EXPECT_NE(text.find("100% [##############################]"), std::string::npos) << text;
    EXPECT_EQ(text.find("99%"), std::string::npos) << text;
}

// A phase that ends without reaching 100 (the pedal restarts) leaves no bar
// for "Pedal rebooting..." to follow on the same line.
TEST(CliReporter, AFinishedPhaseLeavesNoBarStanding)
{
    std::FILE* stream = std::tmpfile();
    {
        CliReporter reporter(stream, CliReporter::ProgressStyle::bar);
        reporter.setStatus(0.0, "- Updating firmware (Block B: DSP firmware) -");
        reporter.setStatus(0.9, "90%");
        // 0.9 does not end the phase by itself, so it is ended by hand before anything else writes
        // to the stream.
        reporter.finishPhase();
        std::fputs("Pedal rebooting...\n", stream);
    }
    const std::string text = test::wholeStream(stream);
    std::fclose(stream);
    const std::string cleared = "\r" + std::string(70, ' ') + "\r";
    EXPECT_EQ(text.substr(text.size() - 19 - cleared.size()), cleared + "Pedal rebooting...\n") << text;
}

// The terminal line is the reporter's entire output for the window line; an empty one means the
// line is not told at all.
struct WordingCase {
    const char* name;
    const char* windowLine;
    const char* terminalLine;
};

void PrintTo(const WordingCase& wording, std::ostream* out)
{
    *out << wording.name;
}

class CliReporterWording : public ::testing::TestWithParam<WordingCase> { };

// The flows speak the window's words; the terminal tells them its own way,
// and a failure once.
TEST_P(CliReporterWording, TheTerminalHasItsOwnWords)
{
    std::FILE* stream = std::tmpfile();
    {
        CliReporter reporter(stream, CliReporter::ProgressStyle::lines);
        reporter.appendLog(GetParam().windowLine);
    }
    EXPECT_EQ(test::wholeStream(stream), GetParam().terminalLine);
    std::fclose(stream);
}

// The time stamp is kept as it came, with or without a space before its colon. In the failed
// backup the path and the system's reason are carried over behind the new wording, and a line
// without a wording of its own passes unchanged.
INSTANTIATE_TEST_SUITE_P(Lines, CliReporterWording,
    ::testing::Values(WordingCase { "ConnectingIsNotTold", "[09:05:03]:  Initializing USB communication ...\n", "" },
        WordingCase { "NoButtonToClick", "[09:05:03] :  > Check pedal - USB port connection then click 'Connect'.\n",
            "[09:05:03] :  > Check the pedal's USB connection, then run the command again.\n" },
        WordingCase { "SavedWhereverThePresetsLive",
            "[09:05:03] :  > Param setting as displayed has been saved to pedal.\n",
            "[09:05:03] :  > The preset is saved.\n" },
        WordingCase { "AFailedBackupNamesItsFile",
            "[09:05:03]:  Backup operation failed. File can not be written: /x/y.bkp: No such file or directory\n",
            "[09:05:03]:  Backup failed: cannot write /x/y.bkp: No such file or directory\n" },
        WordingCase { "SharedWordsStay", "[09:05:03] :  Write operation successful.\n",
            "[09:05:03] :  Write operation successful.\n" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(CliReporter, QuietHoldsItsLinesUntilTheCommandFails)
{
    std::FILE* stream = std::tmpfile();
    {
        CliReporter reporter(stream, CliReporter::ProgressStyle::lines, CliReporter::Detail::failuresOnly);
        reporter.setStatus(0.5, "50%");
        reporter.appendLog("[09:05:03]:  Backup failed: cannot write x\n");
        EXPECT_EQ(test::wholeStream(stream), "");
        // The check above left the stream reading. Seeking to the end readies it for writing
        // again, behind whatever it holds.
        std::fseek(stream, 0, SEEK_END);
        reporter.tellHeldLines();
    }
    EXPECT_EQ(test::wholeStream(stream), "[09:05:03]:  Backup failed: cannot write x\n");
    std::fclose(stream);
}

} // namespace
} // namespace calyra
