/*
 * Reads the system time as local time; tm counts months from 0 and years from 1900, hence the
 * additions.
 */
#include "flows/LogClock.h"

#include <ctime>

namespace calyra {

LocalTime SystemLogClock::now() const
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local {};
    localtime_r(&seconds, &local);
    return { local.tm_hour, local.tm_min, local.tm_sec, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900 };
}

} // namespace calyra
