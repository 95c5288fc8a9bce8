/*
 * Converts between tick counts and calendar dates, and between ticks and text, by way of a day
 * count from 1970-01-01. Parsing checks the shape, then the ranges, then hands a CivilTime to
 * TicksFromCivil; formatting goes back through CivilFromTicks. The conversions are plain
 * arithmetic without a time zone; the local offset enters in LocalNowTicks alone.
 */
#include "base/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace base {
namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe 135080, and 4
    // * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years. Subtracting 146096 before
// dividing rounds a negative z down, so doe stays within 0 to 146096.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// The month indexes the table unchecked, so it must be 1 to 12; ParseDateTime tests that before it
// calls.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

Ticks TicksFromCivil(const CivilTime& c) {
    const std::int64_t days =
        DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day));
    const std::int64_t ms =
        ((static_cast<std::int64_t>(c.hour) * 60 + c.minute) * 60 + c.second) * 1000 +
        c.millisecond;
    return UnixEpochTicks + days * TicksPerDay + ms * TicksPerMillisecond;
}

CivilTime CivilFromTicks(Ticks ticks) {
    const Ticks sinceEpoch = ticks - UnixEpochTicks;
    std::int64_t days = sinceEpoch / TicksPerDay;
    Ticks rest = sinceEpoch % TicksPerDay;
    // Division truncates towards zero, so a moment before 1970 leaves a negative rest. One tick
    // before the epoch gives day 0 and rest -1, which become day -1 and that day's last tick:
    // 1969-12-31 23:59:59.999.
    if (rest < 0) {
        rest += TicksPerDay;
        --days;
    }
    CivilTime c;
    CivilFromDays(days, c.year, c.month, c.day);
    const std::int64_t ms = rest / TicksPerMillisecond;
    c.hour = static_cast<int>(ms / 3'600'000);
    c.minute = static_cast<int>(ms / 60'000 % 60);
    c.second = static_cast<int>(ms / 1000 % 60);
    c.millisecond = static_cast<int>(ms % 1000);
    return c;
}

std::optional<Ticks> ParseDateTime(std::string_view text) {
    // The length test comes first, so the indexes after it stay in range.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    auto number = [&](size_t at, size_t length, int& out) {
        out = 0;
        for (size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    CivilTime c;
    if (!number(0, 4, c.year) || !number(5, 2, c.month) || !number(8, 2, c.day) ||
        !number(11, 2, c.hour) || !number(14, 2, c.minute) || !number(17, 2, c.second)) {
        return std::nullopt;
    }
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 ||
        c.day > DaysInMonth(c.year, c.month) || c.hour > 23 || c.minute > 59 || c.second > 59) {
        return std::nullopt;
    }
    return TicksFromCivil(c);
}

std::string FormatDateTime(Ticks ticks) {
    const CivilTime c = CivilFromTicks(ticks);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return buffer;
}

Ticks UtcNowTicks() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(now).count() * 10;
}

Ticks LocalNowTicks() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    const Ticks utc = UtcNowTicks();
    // tm_gmtoff is the seconds east of UTC in force now, daylight saving included: at UTC+9 it is
    // 32400.
    return utc + static_cast<Ticks>(local.tm_gmtoff) * TicksPerSecond;
}

}  // namespace base
