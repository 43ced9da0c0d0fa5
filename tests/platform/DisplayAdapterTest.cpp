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

INSTANTIATE_TEST_SUITE_P(Answers, DisplayRefusal,
    testing::Values(DisplayCase { "OneAdapter", { true, 0, 1 }, std::nullopt },
        DisplayCase { "TwoAdapters", { true, 0, 2 }, std::nullopt },
        DisplayCase { "GraphicsRefused",
            { false, static_cast<long>(0x887A0004ul), 0 },
            "This software cannot draw its window: the system's graphics (DXGI) did not answer (error 0x887A0004)."
            " Software launch will now abort." },
        DisplayCase { "NoAdapter", { true, 0, 0 },
            "This software cannot draw its window: the system reports no display adapter."
            " Software launch will now abort." }),
    [](const testing::TestParamInfo<DisplayCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra::platform
