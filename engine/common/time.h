#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace velari::engine {

// A UTC point in time, to the millisecond.
using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

// A calendar date without a zone (a day at some place).
struct CivilDate {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1; // 1..31
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

// Wall-clock fields without a zone, as a birth time is stored.
struct CivilDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    [[nodiscard]] CivilDate date() const { return { year, month, day }; }
    friend auto operator<=>(const CivilDateTime&, const CivilDateTime&) = default;
};

[[nodiscard]] bool isValidDate(int year, int month, int day);
[[nodiscard]] int daysInMonth(int year, int month);

// Reads the wall clock as if it were UTC. Fields out of their usual range
// roll over (minute 60 is the next hour), as calendar arithmetic expects.
[[nodiscard]] Instant instantFromCivilUtc(const CivilDateTime& civil);
[[nodiscard]] CivilDateTime civilUtcOf(Instant instant);

// The wall clock at a fixed offset from UTC (minutes east of Greenwich).
[[nodiscard]] CivilDateTime civilAtOffset(Instant instant, int offsetMinutes);
// The instant at which a wall clock at a fixed offset shows the given fields.
[[nodiscard]] Instant instantFromCivilAtOffset(const CivilDateTime& civil, int offsetMinutes);

// The machine's own time zone: the one helper through which "local" is read.
[[nodiscard]] CivilDateTime civilLocalOf(Instant instant);
[[nodiscard]] Instant instantFromCivilLocal(const CivilDateTime& civil);
[[nodiscard]] int localUtcOffsetMinutesAt(Instant instant);

[[nodiscard]] Instant instantFromMillis(std::int64_t millisSinceEpoch);
[[nodiscard]] std::int64_t millisSinceEpoch(Instant instant);

// ISO 8601 in UTC with milliseconds, for example "1970-01-01T00:00:00.000Z".
[[nodiscard]] std::string toIso8601Utc(Instant instant);
// ISO 8601 without a zone, for example "1990-05-15T10:30:00.000".
[[nodiscard]] std::string toIso8601(const CivilDateTime& civil);

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
[[nodiscard]] std::int64_t daysFromCivil(const CivilDate& date);
[[nodiscard]] CivilDate civilFromDays(std::int64_t days);
// 0 = Monday .. 6 = Sunday.
[[nodiscard]] int weekdayIndex(const CivilDate& date);

// Calendar arithmetic: whole years and months move the month (carrying into
// or borrowing from the year) and keep the day, lowered to the target month's
// last day when that month is shorter (31 January + 1 month = 28/29 February,
// 29 February + 1 year = 28 February in a common year).
[[nodiscard]] CivilDate addYearsMonthsClamped(const CivilDate& date, int years, int months);
[[nodiscard]] CivilDate addDays(const CivilDate& date, std::int64_t days);

} // namespace velari::engine
