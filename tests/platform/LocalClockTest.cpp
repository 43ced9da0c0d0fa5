/*
 * Breaks one fixed moment down to local fields and turns them back with mktime, which must give
 * the same second.
 */
#include "platform/LocalClock.h"

#include <gtest/gtest.h>

namespace calyra::platform {
namespace {

TEST(LocalClock, TheBrokenDownTimeNamesTheSameMoment)
{
    const std::time_t moment = 1702565407; // 14 December 2023, mid-afternoon in Europe
    std::tm local = localTimeOf(moment);

    EXPECT_EQ(local.tm_year, 123);
    EXPECT_EQ(local.tm_mon, 11);
    // The moment is 14:50 UTC, so zones far to the east already have the 15th.
    EXPECT_GE(local.tm_mday, 14);
    EXPECT_LE(local.tm_mday, 15);
    EXPECT_EQ(std::mktime(&local), moment);
}

} // namespace
} // namespace calyra::platform
