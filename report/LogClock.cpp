#include "report/LogClock.h"

#include "platform/LocalClock.h"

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

LocalTime SystemLogClock::now() const
{
    const std::tm local = platform::localTimeOf(std::time(nullptr));
    return { local.tm_hour, local.tm_min, local.tm_sec, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900 };
}

} // namespace calyra
