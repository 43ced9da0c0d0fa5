/*
 * Checks the share of a download that is done and the lines of text that report on it. The share
 * is kept between 0 and 1, and is 0 where the total length is unknown or zero.
 */
#include "update/DownloadProgress.h"

#include <gtest/gtest.h>

#include <ostream>

namespace calyra {
namespace {

struct FractionCase {
    const char* name;
    std::int64_t bytesDownloaded;
    std::int64_t totalLength;
    double fraction;
};

// GoogleTest finds this function through the argument's namespace and prints the name instead of
// the raw bytes of the case.
void PrintTo(const FractionCase& c, std::ostream* os)
{
    *os << c.name;
}

class DownloadFraction : public ::testing::TestWithParam<FractionCase> { };

TEST_P(DownloadFraction, StaysBetweenNothingAndAll)
{
    EXPECT_DOUBLE_EQ(
        DownloadProgress::fraction(GetParam().bytesDownloaded, GetParam().totalLength), GetParam().fraction);
}

INSTANTIATE_TEST_SUITE_P(DownloadProgress, DownloadFraction,
    ::testing::Values(FractionCase { "a quarter", 250, 1000, 0.25 }, FractionCase { "all of it", 1000, 1000, 1.0 },
        FractionCase { "length not announced", 500, -1, 0.0 }, FractionCase { "length zero", 500, 0, 0.0 },
        FractionCase { "more than announced", 1200, 1000, 1.0 }),
    [](const ::testing::TestParamInfo<FractionCase>& caseInfo) {
        // Test names may hold letters, digits and underscores, so "a quarter" becomes "a_quarter".
        std::string name = caseInfo.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(DownloadProgress, LinesOnTheDiagnosticChannel)
{
    // The fraction is reported as a percentage with six decimals: 0.42 becomes 42.000000.
    EXPECT_EQ(DownloadProgress::downloadedLine(0.42), "Downloaded: 42.000000 %.\n");
    EXPECT_EQ(DownloadProgress::downloadedLine(1.0), "Downloaded: 100.000000 %.\n");
    EXPECT_EQ(DownloadProgress::finishStatusLine(true), "Download finish status: 1.\n");
    EXPECT_EQ(DownloadProgress::finishStatusLine(false), "Download finish status: 0.\n");
}

} // namespace
} // namespace calyra
