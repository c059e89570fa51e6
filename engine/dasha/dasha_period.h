#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"

#include <optional>
#include <string>
#include <vector>

namespace velari::engine {

// One period of any natal dasha system at any level. Boundaries are
// wall-clock calendar date-times at 00:00 (the birth's clock): `start`
// belongs to the period, `end` is the first instant after it and the start
// of the next period of the same parent. The Mudda periods of a Tajika year
// start at the solar return and are bounded by instants (MuddaPeriod).
struct DashaPeriod {
    std::string lord; // planet, yogini or three-letter sign ("ARI" .. "PIS")
    CivilDateTime start;
    CivilDateTime end;
    DashaLevel level = DashaLevel::maha;
    std::optional<std::string> parentLord; // none for a mahadasha
    std::optional<std::string> mahaLord; // none for a mahadasha

    friend bool operator==(const DashaPeriod&, const DashaPeriod&) = default;
};

// The part of the first mahadasha left at birth.
struct DashaBalance {
    std::string lord;
    int years = 0;
    int months = 0; // 0..11
    int days = 0; // 0..30: a month counts 30 days and days are rounded
    double remainingYears = 0;

    friend bool operator==(const DashaBalance&, const DashaBalance&) = default;
};

struct YearsMonthsDays {
    int years = 0;
    int months = 0;
    int days = 0;
    friend bool operator==(const YearsMonthsDays&, const YearsMonthsDays&) = default;
};

// Years, then months of the rest (x 12), then days of the rest of that (x 30,
// rounded half away from zero). 29.5 days or more shows as 30, not carried.
[[nodiscard]] YearsMonthsDays splitYears(double remainderYears);

// True when start <= date < end.
[[nodiscard]] bool dashaPeriodContains(const DashaPeriod& period, const CivilDateTime& date);

// The mahadashas of a timeline, in their order (the same filter for every system).
[[nodiscard]] std::vector<DashaPeriod> mahadashas(const std::vector<DashaPeriod>& periods);

// "Ven 12 Y 3 M 5 D": the lord's first three letters, then each non-zero part.
// With all parts zero the text is the three letters and one blank.
[[nodiscard]] std::string balanceText(const DashaBalance& balance);

// The date `years` calendar years later at 00:00, day clamped to the month.
[[nodiscard]] CivilDateTime addCalendarYears(const CivilDateTime& date, int years);
// The start of a period of `years` calendar years that ends at `end`: the
// latest date from which addCalendarYears comes back to `end` (so a period
// ending on 28 February of a common year may start on 29 February).
[[nodiscard]] CivilDateTime calendarYearsBefore(const CivilDateTime& end, int years);
// Years and months on the calendar (day clamped), then whole days; at 00:00.
[[nodiscard]] CivilDateTime addYearsMonthsDays(
    const CivilDateTime& date, int years, int months, int days);

// 00:00 of a date-time's calendar date, where every timeline starts. Throws
// CalculationException for a date that is not on the calendar (30 February)
// or outside the years 1 to 9800.
[[nodiscard]] CivilDateTime startOfDay(const CivilDateTime& date);
// The length of a period in calendar years, the one figure every surface
// shows: the whole years from its start to the last anniversary on or before
// its end, and the rest as a share of the year that follows it. A maha of six
// calendar years gives 6 (its 2,191 days over 365.25 would give 5.9986).
// 0 for a period that does not run forward.
[[nodiscard]] double dashaPeriodYears(const DashaPeriod& period);
// Whole days from `from` to `to`, truncated toward zero.
[[nodiscard]] long long wholeDaysBetween(const CivilDateTime& from, const CivilDateTime& to);

} // namespace velari::engine
