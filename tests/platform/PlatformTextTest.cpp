/*
 * Runs linuxNote over a table of os-release texts and machine names and compares the whole
 * sentence it returns. A second test asks for the text of the running build. Its expectations are
 * chosen by the platform macro, so a build checks the branch of the system it was compiled for.
 */
#include "platform/PlatformText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace calyra::platform {
namespace {

struct NoteCase {
    const char* name;
    const char* osRelease;
    const char* machine;
    const char* note;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const NoteCase& noteCase, std::ostream* out)
{
    *out << noteCase.name;
}

class LinuxNote : public testing::TestWithParam<NoteCase> { };

TEST_P(LinuxNote, NamesTheRunningSystemAndMachine)
{
    EXPECT_EQ(linuxNote(GetParam().osRelease, GetParam().machine), GetParam().note);
}

// Quotes of either kind are stripped. A missing or empty PRETTY_NAME falls back to Linux, and an
// empty machine takes its comma with it.
INSTANTIATE_TEST_SUITE_P(Systems, LinuxNote,
    testing::Values(NoteCase { "QuotedPrettyName",
                        "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
                        "x86_64", "Running on: Debian GNU/Linux 12 (bookworm), x86_64." },
        NoteCase { "UnquotedPrettyName", "ID=arch\nPRETTY_NAME=Arch\n", "aarch64", "Running on: Arch, aarch64." },
        NoteCase { "SingleQuotedPrettyName", "PRETTY_NAME='Fedora Linux 40'\n", "x86_64",
            "Running on: Fedora Linux 40, x86_64." },
        NoteCase { "NoPrettyName", "ID=unknown\n", "x86_64", "Running on: Linux, x86_64." },
        NoteCase { "EmptyPrettyName", "PRETTY_NAME=\"\"\n", "", "Running on: Linux." },
        NoteCase { "NoFileAtAll", "", "riscv64", "Running on: Linux, riscv64." }),
    [](const testing::TestParamInfo<NoteCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(RunningPlatformText, NamesTheSystemThisBuildIsFor)
{
    const PlatformText text = runningPlatformText();
#if defined(_WIN32)
    EXPECT_EQ(text.builtFor, "Windows");
    EXPECT_NE(text.note.find("Supported Windows version:  XP, Vista, 7, 8.x, 10, and 11."), std::string::npos);
#else
    EXPECT_EQ(text.builtFor, "Linux");
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(text.note.rfind("Running on: ", 0), 0u);
    EXPECT_EQ(text.note.find("Windows"), std::string::npos);
#endif
}

} // namespace
} // namespace calyra::platform
