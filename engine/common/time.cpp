/*
 * Converts between instants, counted in milliseconds from 1970 UTC, and civil dates, wall clocks
 * and ISO text. The calendar work passes through a day count: daysFromCivil and civilFromDays are
 * inverses, and the UTC conversions add or split off the time of day. Conversions at an offset
 * shift the instant and reuse the UTC ones, while the machine's own zone comes from the C library.
 */
#include "engine/common/time.h"

#include <cstdio>
#include <ctime>

namespace velari::engine {

namespace {

    using namespace std::chrono;

    // Plain division rounds toward zero, which would put -1 ms on day 0; this gives day -1. The
    // divisor must not be zero.
    std::int64_t floorDiv(std::int64_t a, std::int64_t b)
    {
        std::int64_t q = a / b;
        if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
        return q;
    }

} // namespace

bool isValidDate(int year, int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

int daysInMonth(int year, int month)
{
    static constexpr int Lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Lengths[month - 1];
}

// Howard Hinnant's days_from_civil, which is exact for the whole proleptic
// Gregorian calendar.
std::int64_t daysFromCivil(const CivilDate& date)
{
    std::int64_t y = date.year;
    const int m = date.month;
    // Years are counted from March, so a leap day comes last and January and February belong to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days. For 1970-01-01, era 4 gives 584388 and doe is 135080; together
    // 719468, so the result is 0.
    return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365. On the era's last day, 146096,
    // they leave 145999, hence year 399 rather than 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month 0 is March: day 306 gives mp 10, which is January, day 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return { static_cast<int>(y + (m <= 2)), m, d };
}

// Monday is 0. Adding 7 keeps days before 1970 positive: day -1 gives 2, a Wednesday.
int weekdayIndex(const CivilDate& date)
{
    // 1970-01-01 was a Thursday (index 3).
    return static_cast<int>(((daysFromCivil(date) % 7) + 7 + 3) % 7);
}

CivilDate addYearsMonthsClamped(const CivilDate& date, int years, int months)
{
    const std::int64_t monthIndex
        = static_cast<std::int64_t>(date.year + years) * 12 + (date.month - 1) + months;
    const int year = static_cast<int>(floorDiv(monthIndex, 12));
    const int month = static_cast<int>(monthIndex - static_cast<std::int64_t>(year) * 12) + 1;
    // The day is clamped once, after years and months are both added: 31 January 2024 plus one
    // month is 29 February.
    const int lastDay = daysInMonth(year, month);
    return { year, month, date.day > lastDay ? lastDay : date.day };
}

CivilDate addDays(const CivilDate& date, std::int64_t days)
{
    return civilFromDays(daysFromCivil(date) + days);
}

Instant instantFromCivilUtc(const CivilDateTime& c)
{
    // Normalise the month first so that month 13 is January of the next year.
    std::int64_t monthIndex = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1);
    const int year = static_cast<int>(floorDiv(monthIndex, 12));
    const int month = static_cast<int>(monthIndex - static_cast<std::int64_t>(year) * 12) + 1;
    // Day and time fields may overflow and simply carry, so 32 January is 1 February and hour 25
    // is 01:00 the next day.
    const std::int64_t days = daysFromCivil({ year, month, 1 }) + (c.day - 1);
    const std::int64_t ms = days * 86'400'000LL + c.hour * 3'600'000LL + c.minute * 60'000LL
        + c.second * 1'000LL + c.millisecond;
    return Instant(milliseconds(ms));
}

CivilDateTime civilUtcOf(Instant instant)
{
    const std::int64_t ms = instant.time_since_epoch().count();
    // Flooring keeps the rest non-negative: -1 ms is day -1 with 86399999 ms left, so
    // 23:59:59.999.
    const std::int64_t days = floorDiv(ms, 86'400'000LL);
    std::int64_t rest = ms - days * 86'400'000LL;
    const CivilDate date = civilFromDays(days);
    CivilDateTime c;
    c.year = date.year;
    c.month = date.month;
    c.day = date.day;
    c.hour = static_cast<int>(rest / 3'600'000LL);
    rest %= 3'600'000LL;
    c.minute = static_cast<int>(rest / 60'000LL);
    rest %= 60'000LL;
    c.second = static_cast<int>(rest / 1000);
    c.millisecond = static_cast<int>(rest % 1000);
    return c;
}

CivilDateTime civilAtOffset(Instant instant, int offsetMinutes)
{
    // The shifted instant is no real moment; only its UTC fields are meant, as the wall clock's
    // reading.
    return civilUtcOf(instant + minutes(offsetMinutes));
}

Instant instantFromCivilAtOffset(const CivilDateTime& civil, int offsetMinutes)
{
    return instantFromCivilUtc(civil) - minutes(offsetMinutes);
}

int localUtcOffsetMinutesAt(Instant instant)
{
    const std::time_t t
        = static_cast<std::time_t>(floorDiv(instant.time_since_epoch().count(), 1000));
    std::tm local {};
#ifdef _WIN32
    localtime_s(&local, &t);
    std::tm utc {};
    gmtime_s(&utc, &t);
    // gmtime_s leaves this flag at 0, which would read the UTC fields as standard time and lose
    // the summer hour from the difference.
    utc.tm_isdst = -1;
    return static_cast<int>((std::mktime(&local) - std::mktime(&utc)) / 60);
#else
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
#endif
}

CivilDateTime civilLocalOf(Instant instant)
{
    return civilAtOffset(instant, localUtcOffsetMinutesAt(instant));
}

Instant instantFromCivilLocal(const CivilDateTime& civil)
{
    std::tm tm {};
    tm.tm_year = civil.year - 1900;
    tm.tm_mon = civil.month - 1;
    tm.tm_mday = civil.day;
    tm.tm_hour = civil.hour;
    tm.tm_min = civil.minute;
    tm.tm_sec = civil.second;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime works in whole seconds, so the milliseconds are added afterwards.
    return Instant(seconds(t)) + milliseconds(civil.millisecond);
}

Instant instantFromMillis(std::int64_t ms)
{
    return Instant(milliseconds(ms));
}

std::int64_t millisSinceEpoch(Instant instant)
{
    return instant.time_since_epoch().count();
}

std::string toIso8601(const CivilDateTime& c)
{
    char buffer[48];
    if (c.year >= 0 && c.year <= 9999) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", c.year, c.month,
            c.day, c.hour, c.minute, c.second, c.millisecond);
    } else {
        // Years outside four digits get a sign and six digits: 12345 prints as +012345, -5 as
        // -000005.
        std::snprintf(buffer, sizeof buffer, "%+07d-%02d-%02dT%02d:%02d:%02d.%03d", c.year, c.month,
            c.day, c.hour, c.minute, c.second, c.millisecond);
    }
    return buffer;
}

std::string toIso8601Utc(Instant instant)
{
    return toIso8601(civilUtcOf(instant)) + "Z";
}

} // namespace velari::engine
