#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/value_types.h"

#include <optional>
#include <string>
#include <vector>

namespace velari::engine {

// One named period of a day; start and end are UTC instants on exact
// fractions of the day (sunrise to sunset) or of the night.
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
    // The eight night slots of the day before, from its sunset to this day's
    // sunrise: what runs in the small hours of the date. Empty when unknown.
    std::vector<DayPeriod> nightBefore;
    friend bool operator==(const DayTimings&, const DayTimings&) = default;
};

// The choghadiya running at `now`: one of the day's own sixteen slots, else,
// before the day's sunrise, one of the night before's. None outside both.
[[nodiscard]] std::optional<DayPeriod> runningChoghadiya(const DayTimings& timings, Instant now);

// ---- builders: pure functions of the span they divide (sunrise to sunset,
// or sunset to the next sunrise) and the ISO weekday (Monday 1 .. Sunday 7).
// Slot i of n runs from start + i/n of the span to start + (i+1)/n, to the
// millisecond, so the last slot ends at the span's end and adjacent slots
// share their boundary. They throw CalculationException for a weekday
// outside 1..7 or a span that ends before it starts.
[[nodiscard]] std::vector<DayPeriod> dayChoghadiya(Instant sunrise, Instant sunset, int isoWeekday);
[[nodiscard]] std::vector<DayPeriod> nightChoghadiya(
    Instant sunset, Instant nextSunrise, int isoWeekday);
[[nodiscard]] std::vector<DayPeriod> horas(Instant sunrise, Instant sunset, int isoWeekday);
[[nodiscard]] DayPeriod rahukaal(Instant sunrise, Instant sunset, int isoWeekday);
[[nodiscard]] DayPeriod gulikaKaal(Instant sunrise, Instant sunset, int isoWeekday);
// The eighth of the day's fifteen muhurtas, centred on the day's midpoint.
// It is not auspicious on a Wednesday, when the almanacs forbid it.
[[nodiscard]] DayPeriod abhijitMuhurta(Instant sunrise, Instant sunset, int isoWeekday);

// The day's timings from its three solar events.
[[nodiscard]] DayTimings dayTimingsFromEvents(
    const CivilDate& date, Instant sunrise, Instant sunset, Instant nextSunrise);

// The timings of a civil date at a place: its sunrise and sunset, the
// sunrise of the next date and the sunset of the one before. Throws CalculationException for an
// unsupported date or when the Sun does not rise or set there (polar day or night).
[[nodiscard]] DayTimings dayTimings(
    const EphemerisService& ephemeris, const CivilDate& date, const GeographicLocation& location);
// The same timings where the date's sunrise and sunset are already known
// (a day panchang holds them): only the next sunrise and the sunset before
// are searched.
[[nodiscard]] DayTimings dayTimings(const EphemerisService& ephemeris, const CivilDate& date,
    const GeographicLocation& location, Instant sunrise, Instant sunset);

} // namespace velari::engine
