/*
 * Takes many ephemeris readings in a row under a single lock. The constructor locks the service's
 * mutex, requires a started library and sets the sidereal mode once; the lock is held for the life
 * of the object, so the methods call the service's Locked functions and rely on that mode staying
 * set. Small caches keep the last Julian day and ayanamsa, so several bodies read at one instant
 * convert it once. Keep an EphemerisScan short-lived, since other users of the mutex wait for it.
 */
#include "engine/ephemeris/ephemeris_scan.h"

#include "engine/ephemeris/jyotish_exception.h"

#include <string>

namespace velari::engine {

namespace {

    // The library's own sidereal longitude without speeds (SEFLG_SWIEPH |
    // SEFLG_SIDEREAL): with the mode set once for the scan it is one call.
    constexpr int ScanSiderealLongitudeFlags = 2 | 64 * 1024;
    constexpr int ScanSunriseSelector = 257; // rise of the disc centre
    constexpr int ScanSunsetSelector = 258; // setting of the disc centre

    // Runs one reading and turns any failure other than a CalculationException
    // into one, with the prefix the service's own readings use.
    template <typename Fn> auto scanReading(const char* prefix, Fn&& fn)
    {
        try {
            return fn();
        } catch (const CalculationException&) {
            // Rethrown as it is, so that a message that already has its prefix does not get a
            // second one.
            throw;
        } catch (const std::exception&) {
            // The original exception travels with the new one as its cause.
            const std::exception_ptr error = std::current_exception();
            throw CalculationException(prefix + errorText(error), error);
        }
    }

} // namespace

EphemerisScan::EphemerisScan(const EphemerisService& service, const CalculationFlags& flags)
    : m_lock(service.m_mutex)
    , m_swe(service.requireStarted())
    , m_flags(flags)
{
    scanReading("Error calculating planet position: ",
        [&] { m_swe.setSiderealMode(swissEphNumber(m_flags.ayanamsa)); });
}

double EphemerisScan::frameAt(Instant instant)
{
    // This key is separate from the one in julianDayAt, so longitude readings at other instants do
    // not discard the ayanamsa.
    if (m_frameInstant != instant) {
        // The key is cleared first and set last: if a step between them throws, the next call
        // computes again instead of returning a half-updated pair.
        m_frameInstant.reset();
        m_julianDay = julianDayAt(instant);
        m_trueAyanamsa = EphemerisService::trueAyanamsaLocked(m_swe, m_julianDay);
        m_frameInstant = instant;
    }
    return m_julianDay;
}

double EphemerisScan::julianDayAt(Instant instant)
{
    // An empty key differs from every instant, so the first call always computes.
    if (m_julianDayInstant != instant) {
        m_julianDayInstant.reset();
        m_plainJulianDay = m_swe.julianDayUt(instant);
        m_julianDayInstant = instant;
    }
    return m_plainJulianDay;
}

std::array<double, 6> EphemerisScan::library(double julianDay, Planet planet, int flags)
{
    std::string error;
    const auto values = m_swe.calcUt(julianDay, swissEphBodyNumber(planet), flags, error);
    if (!values)
        throw JyotishException(
            "Failed to calculate position for " + std::string(displayName(planet)) + ": " + error);
    return *values;
}

double EphemerisScan::longitude(Instant instant, Planet planet)
{
    // Of the six values library returns, the longitude comes first.
    return scanReading("Error calculating planet position: ",
        [&] { return library(julianDayAt(instant), planet, ScanSiderealLongitudeFlags)[0]; });
}

LongitudeAndDirection EphemerisScan::longitudeAndDirection(Instant instant, Planet planet)
{
    return scanReading("Error calculating planet position: ", [&] {
        // Goes through the service's full reading because the scan's own flags ask for no speed,
        // and the direction depends on it.
        const PlanetPosition p = EphemerisService::siderealPositionLocked(
            m_swe, instant, julianDayAt(instant), planet);
        return LongitudeAndDirection { p.longitude, p.isRetrograde };
    });
}

SunMoonLongitudes EphemerisScan::sunMoon(Instant instant)
{
    return scanReading("Error calculating planet position: ", [&] {
        const double jd = julianDayAt(instant);
        return SunMoonLongitudes { library(jd, Planet::sun, ScanSiderealLongitudeFlags)[0],
            library(jd, Planet::moon, ScanSiderealLongitudeFlags)[0] };
    });
}

PlanetPosition EphemerisScan::position(Instant instant, Planet planet)
{
    return scanReading("Error calculating planet position: ", [&] {
        return EphemerisService::siderealPositionLocked(
            m_swe, instant, julianDayAt(instant), planet);
    });
}

double EphemerisScan::trueAyanamsa(Instant instant)
{
    return scanReading("Error calculating ayanamsa: ", [&] {
        // Called for its effect on m_trueAyanamsa; the returned Julian day is not needed.
        frameAt(instant);
        return m_trueAyanamsa;
    });
}

Instant EphemerisScan::sunrise(const CivilDate& day, const GeographicLocation& location)
{
    // Not wrapped in scanReading, so the service's own exceptions reach the caller unchanged.
    return EphemerisService::riseOrSetLocked(m_swe, day, location, ScanSunriseSelector);
}

Instant EphemerisScan::sunset(const CivilDate& day, const GeographicLocation& location)
{
    return EphemerisService::riseOrSetLocked(m_swe, day, location, ScanSunsetSelector);
}

std::optional<Instant> EphemerisScan::moonrise(
    const CivilDate& day, const GeographicLocation& location, const OffsetClock& clock)
{
    return EphemerisService::moonriseLocked(m_swe, day, location, clock);
}

} // namespace velari::engine
