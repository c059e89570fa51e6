#pragma once

#include "engine/common/time.h"

#include <optional>
#include <string>
#include <string_view>

namespace velari::app {

// Offsets of an IANA time zone ("America/New_York") at a date, from the
// system's time-zone database through QTimeZone: summer time and every
// historical change included. Offsets are minutes east of UTC, rounded to
// the minute (a local mean time of +5:53:28 reads +353). Thread-safe.

// True when the system's database knows the zone.
[[nodiscard]] bool isKnownTimeZone(std::string_view zone);

// The zone's offset at an instant; none for an unknown zone.
[[nodiscard]] std::optional<int> zoneOffsetAt(std::string_view zone, engine::Instant instant);

// What a wall-clock time at a zone stands for.
struct LocalTimeInZone {
    enum class Kind {
        Once, // the usual case: one offset
        Twice, // the clocks went back over it: `offsetMinutes` first, then `laterOffsetMinutes`
        Never, // the clocks went forward over it: from `offsetMinutes` to `laterOffsetMinutes`
    };
    Kind kind = Kind::Once;
    int offsetMinutes = 0;
    int laterOffsetMinutes = 0;
    // Whether each offset is the zone's summer time.
    bool summerTime = false;
    bool laterSummerTime = false;
    // Whether each offset is a local mean time, kept before the zone took a
    // standard time (Kolkata at UTC+5:21 in 1875).
    bool localMeanTime = false;
    bool laterLocalMeanTime = false;
    // Whether that summer time was held the whole year round, as clocks were
    // in the Second World War (Kolkata 1942-1945): war time, not summer time.
    bool warTime = false;
    bool laterWarTime = false;
    friend bool operator==(const LocalTimeInZone&, const LocalTimeInZone&) = default;
};

// None for an unknown zone.
[[nodiscard]] std::optional<LocalTimeInZone> readLocalTime(
    std::string_view zone, const engine::CivilDateTime& wallClock);

// The offset a wall-clock time at the zone is taken at: its one offset; the
// first of a time the clocks showed twice; for a time that never occurred,
// the offset before the clocks went forward. None for an unknown zone.
[[nodiscard]] std::optional<int> zoneOffsetAtWallClock(
    std::string_view zone, const engine::CivilDateTime& wallClock);

// The zone's standard offset (the smaller of mid-January's and mid-July's of
// the given year); none for an unknown zone.
[[nodiscard]] std::optional<int> zoneStandardOffset(std::string_view zone, int year);

// The zone's city as a reader names it: "America/New_York" reads "New York",
// "America/Argentina/Buenos_Aires" "Buenos Aires".
[[nodiscard]] std::string zoneCityName(std::string_view zone);

// "UTC−4", "UTC+5:30", "UTC+0" (with the minus sign U+2212).
[[nodiscard]] std::string utcOffsetText(int offsetMinutes);

// "UTC−4, New York summer time", "UTC+5:30, Kolkata standard time",
// "UTC+5:21, Kolkata local mean time"; "UTC+6:30, Kolkata war time" (summer
// time held all year round).
[[nodiscard]] std::string zoneOffsetDescription(std::string_view zone, int offsetMinutes,
    bool summerTime, bool localMeanTime = false, bool warTime = false);

} // namespace velari::app
