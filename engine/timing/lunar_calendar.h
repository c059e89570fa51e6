#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/ephemeris_scan.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/value_types.h"
#include "engine/timing/scan_control.h"

#include <compare>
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
    SiderealMode mode = SiderealMode::lahiri;
    friend auto operator<=>(const CalendarScanKey&, const CalendarScanKey&) = default;
};
[[nodiscard]] CalendarScanKey calendarScanKey(const CivilDate& start, const CivilDate& end,
    const GeographicLocation& location, const CalculationFlags& flags);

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
// The month holding the instant, or null when the list does not cover it.
[[nodiscard]] const LunarMonth* monthAt(const std::vector<LunarMonth>& months, Instant t);

// The civil dates start..end (both included; none when end is before start)
// with their sunrise, sunset, next sunrise and tithi at sunrise.
[[nodiscard]] std::vector<LunarDay> lunarDays(const EphemerisService& ephemeris,
    const CalculationFlags& flags, const GeographicLocation& location, const CivilDate& start,
    const CivilDate& end, std::stop_token stop, const ScanProgress& progress);

} // namespace velari::engine
