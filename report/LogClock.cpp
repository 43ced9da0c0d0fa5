/*
 * Converts a LocalTime to std::tm, which counts years from 1900 and months from 0: March 2024
 * becomes 124 and 2.
 */
#include "report/LogClock.h"

#include <ctime>

namespace calyra {

std::tm brokenDownTime(const LocalTime& time)
{
    std::tm broken {};
    broken.tm_year = time.year - 1900;
    broken.tm_mon = time.month - 1;
    broken.tm_mday = time.day;
    broken.tm_hour = time.hour;
    broken.tm_min = time.minute;
    broken.tm_sec = time.second;
    return broken;
}

} // namespace calyra
