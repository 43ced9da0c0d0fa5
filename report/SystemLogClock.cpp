/*
 * Reads the system time and undoes std::tm's offsets, so month 2 and year 124 become 3 and 2024.
 */
#include "report/SystemLogClock.h"

#include "platform/LocalClock.h"

#include <ctime>

namespace calyra {

LocalTime SystemLogClock::now() const
{
    const std::tm local = platform::localTimeOf(std::time(nullptr));
    // The values are positional and must follow the order of LocalTime's fields.
    return { local.tm_hour, local.tm_min, local.tm_sec, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900 };
}

} // namespace calyra
