#include "cli/CliReporter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace calyra {
namespace {

std::string progressText(CliReporter::ProgressStyle style, const char* phase = "- Updating firmware (Block A) -")
{
    std::FILE* stream = std::tmpfile();
    {
        CliReporter reporter(stream, style);
        reporter.setStatus(0.0, phase, 0);
        for (const double value : { 0.05, 0.12, 0.19, 0.37 })
            reporter.setStatus(value, (std::to_string(static_cast<int>(value * 100)) + "%").c_str(), 0);
        reporter.appendLog("[09:05:03]:  done\n");
    }
    std::rewind(stream);
    std::string text;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, stream)) > 0;)
        text.append(chunk, got);
    std::fclose(stream);
    return text;
}

TEST(CliReporter, PlainLinesTellEachPhaseAndEachTenth)
{
    EXPECT_EQ(progressText(CliReporter::ProgressStyle::lines),
        "Updating firmware (Block A)\nUpdating firmware (Block A) 0%\nUpdating firmware (Block A) 10%\n"
        "Updating firmware (Block A) 30%\n[09:05:03]:  done\n");
}

// Restoring the presets gives percentages only; the command names their phase.
TEST(CliReporter, APhaseNamedByTheCommandLeadsThePercentages)
{
    std::FILE* stream = std::tmpfile();
    {
        CliReporter reporter(stream, CliReporter::ProgressStyle::lines);
        reporter.beginPhase("Restoring presets");
        reporter.setStatus(0.5, "50%", 0);
    }
    std::rewind(stream);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
    EXPECT_STREQ(line, "Restoring presets 50%\n");
    std::fclose(stream);
}

TEST(CliReporter, ATerminalSeesOneBarRewrittenInPlace)
{
    const std::string text = progressText(CliReporter::ProgressStyle::bar);
    const std::string last = "\rUpdating firmware (Block A)       37% [###########...................]";
    EXPECT_NE(text.find(last), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 18), "[09:05:03]:  done\n");
    EXPECT_EQ(text.find('\n'), text.size() - 19) << "only the log line ends a line";
}

} // namespace
} // namespace calyra
