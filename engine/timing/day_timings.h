#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/value_types.h"

#include <string>
#include <vector>

namespace velari::engine {

// One named period of a day; start and end are UTC instants measured in whole
// minutes from the day's sunrise or sunset.
struct DayPeriod {
    std::string name; // "Amrit", "Saturn Hora", "Rahukaal", ...
    std::string kind; // "Day Choghadiya", "Night Choghadiya", "Hora", "Inauspicious", "Auspicious"
    Instant start {};
    Instant end {};
    bool isAuspicious = false;
    friend bool operator==(const DayPeriod&, const DayPeriod&) = default;
};

// The periods of one civil day at one place.
struct DayTimings {
    DayPeriod abhijit;
    std::vector<DayPeriod> choghadiya; // eight of the day, then eight of the night
    DayPeriod gulika;
    std::vector<DayPeriod> hora; // the twelve day horas
    DayPeriod rahukaal;
    friend bool operator==(const DayTimings&, const DayTimings&) = default;
};

// ---- builders: pure functions of the period's start, its length in whole
// minutes and the ISO weekday (Monday 1 .. Sunday 7). Each slot starts where
// the one before ended, so the last may end a few minutes off sunset.
// They throw CalculationException for a weekday outside 1..7 or a negative length.
[[nodiscard]] std::vector<DayPeriod> dayChoghadiya(Instant sunrise, int dayMinutes, int isoWeekday);
[[nodiscard]] std::vector<DayPeriod> nightChoghadiya(
    Instant sunset, int nightMinutes, int isoWeekday);
[[nodiscard]] std::vector<DayPeriod> horas(Instant sunrise, int dayMinutes, int isoWeekday);
[[nodiscard]] DayPeriod rahukaal(Instant sunrise, int dayMinutes, int isoWeekday);
[[nodiscard]] DayPeriod gulikaKaal(Instant sunrise, int dayMinutes, int isoWeekday);
[[nodiscard]] DayPeriod abhijitMuhurta(Instant sunrise, int dayMinutes);

// The day's timings from its three solar events; the day's and the night's
// lengths are the whole minutes (truncated) between them.
[[nodiscard]] DayTimings dayTimingsFromEvents(
    const CivilDate& date, Instant sunrise, Instant sunset, Instant nextSunrise);

// The timings of a civil date at a place: its sunrise and sunset and the
// sunrise of the next date. Throws CalculationException for an unsupported
// date or when the Sun does not rise or set there (polar day or night).
[[nodiscard]] DayTimings dayTimings(
    const EphemerisService& ephemeris, const CivilDate& date, const GeographicLocation& location);

} // namespace velari::engine
