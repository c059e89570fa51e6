/*
 * Builds the annual chart reading for one year of a natal chart. The path starts in varshaphal(),
 * which checks the natal chart, searches for the solar returns of the year and of the year after,
 * and casts a chart for the first. varshaphalOfCharts() then takes both instants and the cast
 * chart, and needs no ephemeris, so it also serves a caller that already has them. Failures are
 * reported by throwing, so a partly filled result is not returned.
 */
#include "engine/timing/varshaphal.h"

#include "engine/dasha/dasha_tables.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/timing/moment_chart.h"
#include "engine/timing/varshaphal_solar_return.h"

#include <cmath>
#include <optional>
#include <string>

namespace velari::engine {

namespace {

    // Years the calendar arithmetic and the ephemeris files can carry.
    constexpr int FirstYear = 1;
    // varshaphal() also searches year + 1, so the last year it can serve is 9799.
    constexpr int LastYear = 9800;

    // The year on the birth's own clock, or in UTC when no offset is stored. A birth at 20:00 UTC
    // on 31 December 1989 with offset 330 counts as 1990.
    [[nodiscard]] int birthYearOf(const VedicChart& natal)
    {
        return civilAtOffset(natal.dateTime, natal.utcOffsetMinutes.value_or(0)).year;
    }

    const ChartPlanet& requirePlanet(const VedicChart& chart, Planet planet, const char* which)
    {
        const ChartPlanet* entry = chart.planetEntry(planet);
        if (!entry)
            throw CalculationException(std::string("The ") + which + " chart has no "
                + std::string(displayName(planet)) + " for the Varshaphal");
        return *entry;
    }

} // namespace

VarshaphalYear varshaphalOfCharts(const VedicChart& natal, int year, Instant solarReturn,
    Instant nextSolarReturn, VedicChart annualChart)
{
    // Throws for a Moon longitude that is not a finite number.
    const std::optional<MoonInNakshatra> natalMoon = moonInNakshatra(natal);
    if (!natalMoon) throw CalculationException("The natal chart has no Moon for the Varshaphal");
    if (!std::isfinite(natal.houses.ascendant))
        throw CalculationException("The natal ascendant is not a finite number");
    // Called just for its throw, before any reading is computed.
    requirePlanet(annualChart, Planet::sun, "annual");

    VarshaphalYear result;
    result.year = year;
    // Not checked here: a year before the birth year gives a negative count, which varshaphal()
    // rules out beforehand.
    result.completedYears = year - birthYearOf(natal);
    result.solarReturn = solarReturn;

    const Muntha muntha
        = MunthaCalculator().muntha(natal.ascendantSignIndex(), result.completedYears, annualChart);
    result.munthaHouse = muntha.house;
    result.munthaSign = muntha.sign;
    result.munthaLord = muntha.lord;
    result.lagnaLord = muntha.lagnaLord;

    result.sahams = SahamCalculator().sahams(annualChart);
    const MuddaDashaCalculator mudda;
    result.muddaPeriods
        = mudda.periods(solarReturn, nextSolarReturn, natalMoon->nakshatra, result.completedYears);
    result.subPeriods = mudda.annualSubPeriods(result.muddaPeriods);
    result.tajikaYogas = TajikaYogaDetector().detect(annualChart);
    // Moved last, because the muntha, the sahams and the yogas above read the chart.
    result.annualChart = std::move(annualChart);
    return result;
}

VarshaphalCalculator::VarshaphalCalculator(const EphemerisService& ephemeris)
    : m_ephemeris(ephemeris)
{
}

Instant VarshaphalCalculator::solarReturn(Instant birth, int year, double natalSunLongitudeDeg,
    SiderealMode mode, int utcOffsetMinutes) const
{
    if (year < FirstYear || year > LastYear)
        throw CalculationException("Solar return year " + std::to_string(year) + " is outside "
            + std::to_string(FirstYear) + " to " + std::to_string(LastYear));
    CivilDateTime wallClock = civilAtOffset(birth, utcOffsetMinutes);
    // Month, day, hour and minute stay those of the birth. Dropping the seconds is harmless, as
    // this is just where the search starts.
    wallClock.year = year;
    wallClock.second = 0;
    wallClock.millisecond = 0;
    return findSolarReturn(m_ephemeris, instantFromCivilAtOffset(wallClock, utcOffsetMinutes),
        natalSunLongitudeDeg, mode);
}

VarshaphalYear VarshaphalCalculator::varshaphal(
    const GeographicLocation& location, const VedicChart& natal, int year) const
{
    const ChartPlanet& natalSun = requirePlanet(natal, Planet::sun, "natal");
    requirePlanet(natal, Planet::moon, "natal");
    const int birthYear = birthYearOf(natal);
    if (year < birthYear)
        throw CalculationException("Varshaphal year " + std::to_string(year)
            + " is before the birth year " + std::to_string(birthYear));

    // Both searches share longitude, mode and offset, so one year's closing instant is the next
    // year's opening one.
    const auto returnIn = [&](int y) {
        return solarReturn(natal.dateTime, y, natalSun.longitude(), natal.siderealMode,
            natal.utcOffsetMinutes.value_or(0));
    };
    const Instant thisReturn = returnIn(year);
    const Instant nextReturn = returnIn(year + 1);
    CalculationFlags flags;
    flags.ayanamsa = natal.siderealMode;
    VedicChart annual
        = castMomentChart(m_ephemeris, thisReturn, flags, location, {}, natal.utcOffsetMinutes);
    return varshaphalOfCharts(natal, year, thisReturn, nextReturn, std::move(annual));
}

} // namespace velari::engine
