#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/ephemeris_scan.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/value_types.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velari::engine {

// The lunar day: the Moon's elongation from the Sun in steps of 12 degrees.
struct Tithi {
    int number = 1; // 1..15 within the paksha
    bool isShukla = true; // waxing half: elongation below 180 degrees
    std::string name; // the fifteenth is "Purnima" when Shukla, "Amavasya" when Krishna
    friend bool operator==(const Tithi&, const Tithi&) = default;
};

// The five limbs of one moment with the day they belong to. Longitudes are
// sidereal degrees under the flags the panchang was computed with.
struct Panchang {
    CivilDate date; // the civil day at the place
    std::string weekday; // "Sunday" .. "Saturday", of `date`
    Instant moment {}; // the instant the limbs are read at
    Tithi tithi;
    std::string yoga;
    std::string karana;
    std::string nakshatra;
    int pada = 1;
    double sunLongitude = 0;
    double moonLongitude = 0;
    // The amanta lunar month of the moment, "Adhika " before an intercalary
    // one, and the season of that month, each also in Hindi.
    std::string hinduMonth;
    std::string hinduMonthHi;
    std::string ritu;
    std::string rituHi;
    // The first instants at which each limb has changed (UTC, within a
    // second after the true change); none when no change is found in 48 hours
    // or the search failed. Shown rounded to the nearest minute.
    std::optional<Instant> tithiEnd;
    std::optional<Instant> nakshatraEnd;
    std::optional<Instant> yogaEnd;
    std::optional<Instant> karanaEnd;
    Instant sunrise {}; // of `date` at the place
    Instant sunset {};
    std::map<Planet, PlanetPosition> positions; // exactly the Sun and the Moon
    friend bool operator==(const Panchang&, const Panchang&) = default;
};

// The nearest whole minute, half a minute going up: how a limb's end is
// shown, so that every surface prints the same time for it.
[[nodiscard]] Instant nearestMinute(Instant instant);

// ---- the limbs as pure functions of two sidereal longitudes (degrees).
// Each throws CalculationException for a non-finite longitude.
[[nodiscard]] double elongation(double sunDeg, double moonDeg); // [0, 360)
[[nodiscard]] int tithiIndex(double sunDeg, double moonDeg); // 0..29
[[nodiscard]] Tithi tithiFromLongitudes(double sunDeg, double moonDeg);
[[nodiscard]] int yogaIndex(double sunDeg, double moonDeg); // 0..26
[[nodiscard]] std::string yogaName(double sunDeg, double moonDeg);
[[nodiscard]] int karanaIndex(double sunDeg, double moonDeg); // half-tithi 0..59
[[nodiscard]] std::string karanaName(double sunDeg, double moonDeg);
// The month named by a sidereal sign of the Sun (Aries: Chaitra), as a
// Sankranti names the month it opens.
[[nodiscard]] std::string hinduMonthName(double sunDeg);
// The lunar month 0 Chaitra .. 11 Phalguna by name, in English and Hindi,
// with "Adhika " ("अधिक ") before an adhika month.
[[nodiscard]] std::string lunarMonthLabel(int monthIndex, bool isAdhika);
[[nodiscard]] std::string lunarMonthLabelHi(int monthIndex, bool isAdhika);
// The season of a lunar month, two months to each from Chaitra: Vasanta,
// Grishma, Varsha, Sharad, Hemanta, Shishira; in English and Hindi.
[[nodiscard]] std::string rituOfMonth(int monthIndex);
[[nodiscard]] std::string rituOfMonthHi(int monthIndex);
[[nodiscard]] std::string weekdayName(const CivilDate& date);
// "Shukla Ekadashi", "Shukla Purnima", "Krishna Amavasya".
[[nodiscard]] std::string pakshaTithiLabel(const Tithi& tithi);

// The first instant after `start` at which an integer function of time has
// changed: probes every 30 minutes up to 48 hours, then bisects the bracket
// to one second and returns its later end (so at most a second after the
// change). None when no probe differs.
[[nodiscard]] std::optional<Instant> findNextChange(
    Instant start, const std::function<int(Instant)>& valueAt);

// The ends of the running tithi and nakshatra after `start` (see findNextChange).
[[nodiscard]] std::optional<Instant> tithiEndTime(
    Instant start, const EphemerisService& ephemeris, const CalculationFlags& flags);
[[nodiscard]] std::optional<Instant> nakshatraEndTime(
    Instant start, const EphemerisService& ephemeris, const CalculationFlags& flags);

class PanchangCalculator {
public:
    explicit PanchangCalculator(const EphemerisService& ephemeris)
        : m_ephemeris(ephemeris)
    {
    }

    // The panchang of a civil date at a place, as printed almanacs give it:
    // the limbs prevailing at that date's sunrise, with their end times.
    [[nodiscard]] Panchang calculateForDate(const CivilDate& date,
        const GeographicLocation& location, const CalculationFlags& flags) const;

    // The limbs at an instant (such as now). `date` names the civil day whose
    // weekday, sunrise and sunset are reported: the instant's date on the
    // place's clock, as the caller reads it (the engine knows no zone). Throws CalculationException
    // on a failed position, sunrise or sunset; a failed end search only leaves that end empty.
    [[nodiscard]] Panchang calculate(Instant dateTime, const GeographicLocation& location,
        const CalculationFlags& flags, const CivilDate& date) const;

private:
    [[nodiscard]] static Panchang compose(EphemerisScan& scan, Instant dateTime,
        const CivilDate& day, Instant sunrise, const GeographicLocation& location);

    const EphemerisService& m_ephemeris;
};

} // namespace velari::engine
