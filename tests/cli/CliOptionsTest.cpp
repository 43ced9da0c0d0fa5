/*
 * Checks how CliOptions::parse turns the words of a command line into options, using two tables.
 * The first holds word lists that must parse, each with the fields expected afterwards; the second
 * holds word lists that must be refused, each with its exact message. The words come without the
 * program's name, and the command is left out of the expected arguments: rename 1 leaves just 1.
 * Each row becomes a test of its own, named by its first field.
 */
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calyra {
namespace {

// Rows fill these fields by position, so a field added here needs a value at the same place in
// each row below.
struct ParseCase {
    const char* name;
    std::vector<std::string> words;
    // What the words come to, as "option=value" pieces and the arguments.
    std::string trace;
    std::string backupFile;
    bool verbose;
    bool quiet;
    std::vector<std::string> arguments;
};

void PrintTo(const ParseCase& parse, std::ostream* out)
{
    *out << parse.name;
}

class CliOptionsForms : public ::testing::TestWithParam<ParseCase> { };

TEST_P(CliOptionsForms, ReadAsGnuToolsReadThem)
{
    const ParseCase& c = GetParam();
    CliOptions options;
    std::string error;
    // Asserted rather than expected: the fields are worth comparing only after a parse that
    // succeeded.
    ASSERT_TRUE(CliOptions::parse(c.words, options, error)) << error;
    EXPECT_EQ(options.traceFile, c.trace);
    EXPECT_EQ(options.backupFile, c.backupFile);
    EXPECT_EQ(options.verbose, c.verbose);
    EXPECT_EQ(options.quiet, c.quiet);
    EXPECT_EQ(options.arguments, c.arguments);
}

// A value starts after the first equals sign, so --trace=a=b names the file a=b. A double dash is
// dropped and the words after it lose their option meaning, which is how --json and -v end up as
// arguments; the command itself may still follow it. A command's own option, such as --title, is
// passed on in place together with its value.
INSTANTIATE_TEST_SUITE_P(Words, CliOptionsForms,
    ::testing::Values(ParseCase { "ValueAfterEquals", { "--trace=t.txt", "--backup-file=b.bkp", "info" }, "t.txt",
                          "b.bkp", false, false, {} },
        ParseCase { "ValueAsNextWord", { "--trace", "t.txt", "--backup-file", "b.bkp", "info" }, "t.txt", "b.bkp",
            false, false, {} },
        ParseCase { "ValueHoldingAnEqualsSign", { "--trace=a=b", "info" }, "a=b", "", false, false, {} },
        ParseCase { "DoubleDashEndsTheOptions", { "--backup-file=b.bkp", "rename", "1", "--", "--json" }, "", "b.bkp",
            false, false, { "1", "--json" } },
        ParseCase { "DoubleDashBeforeTheCommand", { "--backup-file=b.bkp", "--", "rename", "1", "-v" }, "", "b.bkp",
            false, false, { "1", "-v" } },
        ParseCase { "ShortVerbose", { "-v", "--backup-file=b.bkp", "presets" }, "", "b.bkp", true, false, {} },
        ParseCase {
            "QuietAfterTheCommand", { "--backup-file=b.bkp", "presets", "--quiet" }, "", "b.bkp", false, true, {} },
        ParseCase {
            "ShortQuiet", { "-q", "--backup-file=b.bkp", "swap", "3", "7" }, "", "b.bkp", false, true, { "3", "7" } },
        ParseCase { "CommandOptionsStayArguments",
            { "--backup-file=b.bkp", "write-preset", "1", "r.rec", "--title", "Lead" }, "", "b.bkp", false, false,
            { "1", "r.rec", "--title", "Lead" } }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct RefusalCase {
    const char* name;
    std::vector<std::string> words;
    const char* error;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class CliOptionsRefusals : public ::testing::TestWithParam<RefusalCase> { };

TEST_P(CliOptionsRefusals, SayWhatIsWrong)
{
    CliOptions options;
    std::string error;
    EXPECT_FALSE(CliOptions::parse(GetParam().words, options, error));
    EXPECT_EQ(error, GetParam().error);
}

// An empty value (--trace=) and a missing one (--backup-file as the last word) are refused with
// the same kind of message. A double dash with nothing after it does not count as a command.
INSTANTIATE_TEST_SUITE_P(Words, CliOptionsRefusals,
    ::testing::Values(RefusalCase { "EmptyValueAfterEquals", { "--trace=", "info" },
                          "--trace needs a value (--trace FILE or --trace=FILE)" },
        RefusalCase { "ValueMissingAtTheEnd", { "--backup-file" },
            "--backup-file needs a value (--backup-file FILE.bkp or --backup-file=FILE.bkp)" },
        RefusalCase { "SwitchGivenAValue", { "--verbose=yes", "info" }, "--verbose takes no value" },
        RefusalCase { "UnknownShortOption", { "-x", "info" }, "unknown option -x" },
        RefusalCase { "VerboseAndQuiet", { "-v", "-q", "--simulate", "info" },
            "--verbose and --quiet ask for opposite things; give one" },
        RefusalCase { "NoCommandAfterDoubleDash", { "--simulate", "--" }, "no command given" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
