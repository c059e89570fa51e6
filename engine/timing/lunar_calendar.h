#pragma once

#include "engine/common/offset_clock.h"
#include "engine/common/time.h"
#include "engine/ephemeris/ephemeris_scan.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/value_types.h"
#include "engine/timing/scan_control.h"

#include <compare>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace velari::engine {

// An amanta lunar month: from one new moon to the next. It is named by the
// sidereal sign the Sun occupies at its new moon, plus one (the new moon with
// the Sun in Pisces begins Chaitra); when the next new moon finds the Sun in
// the same sign, the month is adhika (intercalary).
struct LunarMonth {
    Instant start {}; // the new moon that begins it
    Instant end {}; // the next new moon
    int monthIndex = 0; // 0 Chaitra .. 11 Phalguna
    bool isAdhika = false;
    friend bool operator==(const LunarMonth&, const LunarMonth&) = default;
};

// One civil date at a place with its solar events and the tithi at sunrise.
struct LunarDay {
    CivilDate date;
    Instant sunrise {};
    Instant sunset {};
    Instant nextSunrise {};
    int tithiAtSunrise = 0; // 0..29: Shukla Pratipada .. Amavasya
    double sunAtSunrise = 0; // sidereal degrees
    double moonAtSunrise = 0;
};

// The region of a calendar scan, for caches: every input that changes it.
struct CalendarScanKey {
    CivilDate start;
    CivilDate end;
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    OffsetsOverSpan offsets; // the place's clock over the span and a few days around it
    SiderealMode mode = SiderealMode::lahiri;
    friend auto operator<=>(const CalendarScanKey&, const CalendarScanKey&) = default;
};
[[nodiscard]] CalendarScanKey calendarScanKey(const CivilDate& start, const CivilDate& end,
    const GeographicLocation& location, const OffsetClock& clock, const CalculationFlags& flags);

// "Chaitra" .. "Phalguna" for 0..11.
[[nodiscard]] std::string lunarMonthName(int monthIndex);

// The tithi index 0..29 at an instant from the Sun and Moon under the flags.
[[nodiscard]] int tithiIndexAt(
    const EphemerisService& ephemeris, const CalculationFlags& flags, Instant t);
[[nodiscard]] int tithiIndexAt(EphemerisScan& scan, Instant t);

// The lunar months that overlap [from, to], in order.
[[nodiscard]] std::vector<LunarMonth> lunarMonths(
    const EphemerisService& ephemeris, const CalculationFlags& flags, Instant from, Instant to);
// The lunar months over a run of days (from the first sunrise to the last
// next sunrise), their new moons bracketed by the days' own sunrise samples.
[[nodiscard]] std::vector<LunarMonth> lunarMonths(
    EphemerisScan& scan, const std::vector<LunarDay>& days);
// The month holding the instant.
[[nodiscard]] LunarMonth lunarMonthAt(
    const EphemerisService& ephemeris, const CalculationFlags& flags, Instant t);
[[nodiscard]] LunarMonth lunarMonthAt(EphemerisScan& scan, Instant t);
// The month holding the instant, or null when the list does not cover it.
[[nodiscard]] const LunarMonth* monthAt(const std::vector<LunarMonth>& months, Instant t);

// The civil dates start..end (both included; none when end is before start)
// with their sunrise, sunset, next sunrise and tithi at sunrise.
[[nodiscard]] std::vector<LunarDay> lunarDays(const EphemerisService& ephemeris,
    const CalculationFlags& flags, const GeographicLocation& location, const CivilDate& start,
    const CivilDate& end, std::stop_token stop, const ScanProgress& progress);

// One occurrence of a tithi, dated once.
struct TithiOccurrence {
    CivilDate date;
    // The moment of that date at which the tithi prevails; for a kshaya
    // tithi, which holds at no moment, the middle of the tithi.
    Instant at {};
    bool isKshaya = false;
    friend bool operator==(const TithiOccurrence&, const TithiOccurrence&) = default;
};

// Dates the occurrences of tithis over a run of civil dates, each date read
// at one moment of its own (sunrise, pradosh, moonrise, ...). An occurrence
// falls on the first date at whose moment its tithi prevails. A tithi that
// begins and ends between two moments (kshaya) falls on the civil date, on
// the place's clock, that holds the larger part of it (the earlier on a tie).
// Occurrences whose tithi already held at the first date's moment are left
// out: read one date more on each side of the span wanted.
class TithiObserver {
public:
    // The moment of a date; none where the date has none (no moonrise).
    using MomentOf = std::function<std::optional<Instant>(const LunarDay&)>;

    // The tithi at a date's moment is at most `stepsBefore` tithis before and
    // `stepsAfter` after the tithi at its sunrise (0 and 0 for the sunrise
    // itself, 0 and 1 for a moment later that day, 1 and 1 for moonrise,
    // which may come before sunrise): only dates near a tithi are read.
    // The tithis are read through the scan, which must outlive the observer.
    // The clock is the place's: its midnights bound the dates.
    TithiObserver(EphemerisScan& scan, const OffsetClock& clock, const std::vector<LunarDay>& days,
        MomentOf momentOf, int stepsBefore, int stepsAfter);

    // The occurrences of the tithi index 0..29, in date order.
    [[nodiscard]] std::vector<TithiOccurrence> occurrences(int tithi, std::stop_token stop = {});

private:
    // The tithi at the moment of date i, read only where it may be the
    // target or one step from it; none when far or without a moment.
    [[nodiscard]] bool isNear(std::size_t i, int target) const;
    std::optional<int> tithiNear(std::size_t i, int target);
    const std::optional<Instant>& momentAt(std::size_t i);
    [[nodiscard]] Instant firstReaching(Instant from, Instant to, int fromTithi, int steps);
    [[nodiscard]] CivilDate largerPart(Instant start, Instant end) const;

    EphemerisScan* m_scan;
    OffsetClock m_clock;
    const std::vector<LunarDay>& m_days;
    MomentOf m_momentOf;
    int m_stepsBefore;
    int m_stepsAfter;
    std::vector<std::optional<std::optional<Instant>>> m_moments;
    std::vector<std::optional<int>> m_tithis;
};

} // namespace velari::engine
