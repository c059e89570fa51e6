#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/scan_control.h"

#include <stop_token>
#include <vector>

namespace velari::engine {

struct Panchang;

// An auspicious period of one day. A night choghadiya keeps the date of the
// evening it starts on.
struct MuhurtaWindow {
    CivilDate date;
    DayPeriod period;
    friend bool operator==(const MuhurtaWindow&, const MuhurtaWindow&) = default;
};

// The quality of a period for ranking: 1, plus 4 for Amrit, 3 for Shubh,
// 2 for Labh, 1 for a hora (Amrit 5, Shubh 4, Labh 3, Chal 1, a hora 2).
[[nodiscard]] int slotScore(const DayPeriod& period);
// True when the two share more than an instant; touching periods do not overlap.
[[nodiscard]] bool periodsOverlap(const DayPeriod& a, const DayPeriod& b);

// One civil day of a scan with the sunrise its timings start from.
struct ScannedDay {
    CivilDate date;
    Instant sunrise {};
    DayTimings timings;
};

// Day timings and the auspicious windows of the coming days at a place.
class MuhurtaCalculator {
public:
    static constexpr int MaxSearchDays = 60;

    explicit MuhurtaCalculator(const EphemerisService& ephemeris)
        : m_ephemeris(ephemeris)
    {
    }

    [[nodiscard]] DayTimings dayTimings(
        const CivilDate& date, const GeographicLocation& location) const;
    // The timings of a day panchang's date, from its sunrise and sunset.
    [[nodiscard]] DayTimings dayTimings(
        const Panchang& day, const GeographicLocation& location) const;

    // The auspicious choghadiyas and/or horas of `days` civil dates from
    // `startDate` (clamped to 1..60), without those that end at or before
    // `now` and those that overlap the day's Rahukaal or Gulika Kaal, sorted
    // by start. A failing day ends the search with its error; a triggered
    // stop token throws ScanCancelledException.
    [[nodiscard]] std::vector<MuhurtaWindow> findWindows(int days, MuhurtaFinderFilter filter,
        const GeographicLocation& location, Instant now, const CivilDate& startDate,
        std::stop_token stop = {}, const ScanProgress& progress = {}) const;

    // The timings of `days` consecutive civil dates (at least one, no clamp),
    // each next sunrise reused as the following date's sunrise.
    [[nodiscard]] std::vector<ScannedDay> scanDays(const CivilDate& startDate, int days,
        const GeographicLocation& location, std::stop_token stop = {},
        const ScanProgress& progress = {}) const;

    // The windows one scanned day contributes, in candidate order.
    [[nodiscard]] static std::vector<MuhurtaWindow> windowsOfDay(
        const ScannedDay& day, MuhurtaFinderFilter filter, Instant now);

private:
    const EphemerisService& m_ephemeris;
};

} // namespace velari::engine
