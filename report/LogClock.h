#pragma once

#include <ctime>

namespace calyra {

// Hour, minute and second of local time, as the status log stamps them.
struct LocalTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int day = 1;
    int month = 1;
    int year = 1970;
};

// The same moment as the C library's broken-down time, as file names are
// formed from it.
std::tm brokenDownTime(const LocalTime& time);

// Where the flows read the time; tests fix it.
class LogClock {
public:
    virtual ~LogClock() = default;
    virtual LocalTime now() const = 0;
};

} // namespace calyra
