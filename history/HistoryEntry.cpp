/*
 * Gives change kinds and ends their display words, turns stored numbers back into them, and writes
 * a time as UTC text. HistoryCodec stores the enumerators' numbers, not these words, so a word can
 * change without touching stored entries, while a renumbered enumerator would change what they
 * mean.
 */
#include "history/HistoryEntry.h"

#include <cstdio>

namespace calyra {

std::string changeKindWord(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::write:
        return "write";
    case ChangeKind::rename:
        return "rename";
    case ChangeKind::swap:
        return "swap";
    case ChangeKind::restore:
        return "restore";
    case ChangeKind::factoryReset:
        return "factory-reset";
    case ChangeKind::libraryUpdate:
        return "library-update";
    case ChangeKind::revert:
        return "revert";
    case ChangeKind::firmwareUpdate:
        return "firmware-update";
    case ChangeKind::swapRestore:
        return "restore-swap";
    }
    return "unknown";
}

std::string changeEndWord(ChangeEnd end)
{
    switch (end) {
    case ChangeEnd::completed:
        return "completed";
    case ChangeEnd::failed:
        return "failed";
    case ChangeEnd::stopped:
        return "stopped";
    case ChangeEnd::started:
        return "interrupted";
    }
    return "unknown";
}

std::optional<ChangeKind> changeKindFromNumber(std::uint8_t number)
{
    // A range test is enough because the kinds' numbers run from 1 to 9 without a gap; a kind
    // added after swapRestore needs the upper bound moved, or decode refuses its entries.
    if (number < static_cast<std::uint8_t>(ChangeKind::write)
        || number > static_cast<std::uint8_t>(ChangeKind::swapRestore))
        return std::nullopt;
    return static_cast<ChangeKind>(number);
}

std::optional<ChangeEnd> changeEndFromNumber(std::uint8_t number)
{
    if (number < static_cast<std::uint8_t>(ChangeEnd::completed)
        || number > static_cast<std::uint8_t>(ChangeEnd::started))
        return std::nullopt;
    return static_cast<ChangeEnd>(number);
}

// The civil date of a day count since 1970 (proleptic Gregorian calendar),
// worked out here so that no time zone or C library lock takes part.
std::string utcTimeText(std::int64_t timeSeconds)
{
    constexpr std::int64_t secondsPerDay = 86400;
    std::int64_t days = timeSeconds / secondsPerDay;
    std::int64_t secondOfDay = timeSeconds % secondsPerDay;
    // Division rounds toward zero, so -1 gives day 0 and second -1; this makes it day -1 and
    // second 86399, that is 1969-12-31T23:59:59Z.
    if (secondOfDay < 0) {
        secondOfDay += secondsPerDay;
        --days;
    }
    // Counts from 0000-03-01 instead: with years that start in March, the leap day comes last and
    // shifts no other month. Day 0 becomes 719468, which gives era 4, year 369 of it, day 306 and
    // month index 10, hence 1 January; the year then gains 1 and reads 1970.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(year),
        static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(secondOfDay / 3600),
        static_cast<long long>(secondOfDay / 60 % 60), static_cast<long long>(secondOfDay % 60));
    return text;
}

} // namespace calyra
