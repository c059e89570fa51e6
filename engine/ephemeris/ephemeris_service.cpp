#include "engine/ephemeris/ephemeris_service.h"

#include "engine/common/math_util.h"
#include "engine/common/number_format.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/swiss_eph_bindings.h"

#include <cmath>
#include <iostream>
#include <optional>

namespace velari::engine {

namespace {

    constexpr int SwissEphemerisWithSpeed = 2 | 256; // SEFLG_SWIEPH | SEFLG_SPEED
    // The library's own sidereal position and speeds under the mode last set
    // (and SEFLG_SIDEREAL).
    constexpr int SiderealWithSpeed = SwissEphemerisWithSpeed | 64 * 1024;
    constexpr int EclipticNutationBody = -1; // SE_ECL_NUT
    constexpr int SunriseSelector = 257; // rise of the disc centre
    constexpr int SunsetSelector = 258; // setting of the disc centre
    // Degrees a day no ayanamsa moves by: the precession gives about 0.00004,
    // the nutation and, for the star-fixed modes, the aberration a few
    // hundred-thousandths more.
    constexpr double AyanamsaSpeedBoundDegPerDay = 0.001;
    constexpr double MillisecondsPerDay = 86'400'000.0;

    // Runs an operation and turns any failure other than the ones it lets through
    // unchanged into a CalculationException with the given prefix.
    template <typename PassThrough, typename Fn>
    auto wrapFailures(const std::string& prefix, Fn&& fn)
    {
        try {
            return fn();
        } catch (const PassThrough&) {
            throw;
        } catch (const std::exception&) {
            const std::exception_ptr error = std::current_exception();
            throw CalculationException(prefix + errorText(error), error);
        }
    }

    struct NoPassThrough { };

} // namespace

EphemerisService::EphemerisService()
    : EphemerisService([] { return std::make_unique<SwissEphBindings>(); })
{
}

EphemerisService::EphemerisService(BindingsFactory factory)
    : m_factory(std::move(factory))
{
}

EphemerisService::~EphemerisService() = default;

void EphemerisService::startEphemeris(const std::string& epheFolder)
{
    std::lock_guard lock(m_mutex);
    if (m_initialized) return;
    try {
        std::unique_ptr<SwissEphApi> bindings = m_factory();
        bindings->setEphePath(epheFolder);
        std::string version = bindings->libraryVersion();
        std::clog << "Swiss Ephemeris initialized. Version: " << version << std::endl;
        m_bindings = std::move(bindings);
        m_version = std::move(version);
        m_initialized = true;
    } catch (const std::exception&) {
        const std::exception_ptr error = std::current_exception();
        throw EphemerisInitException(
            "Failed to initialize Swiss Ephemeris: " + errorText(error), error);
    }
}

bool EphemerisService::isInitialized() const
{
    std::lock_guard lock(m_mutex);
    return m_initialized;
}

std::string EphemerisService::libraryVersion() const
{
    std::lock_guard lock(m_mutex);
    requireStarted();
    return m_version;
}

SwissEphApi& EphemerisService::requireStarted() const
{
    if (!m_initialized || !m_bindings)
        throw CalculationException("EphemerisService is not initialized");
    return *m_bindings;
}

double EphemerisService::getAyanamsa(Instant instant, SiderealMode mode) const
{
    std::lock_guard lock(m_mutex);
    SwissEphApi& swe = requireStarted();
    return wrapFailures<NoPassThrough>("Error calculating ayanamsa: ", [&] {
        swe.setSiderealMode(swissEphNumber(mode));
        return swe.ayanamsaUt(swe.julianDayUt(instant));
    });
}

double EphemerisService::trueAyanamsaLocked(SwissEphApi& swe, double julianDay)
{
    const double meanAyanamsa = swe.ayanamsaUt(julianDay);
    std::string error;
    const auto nutation
        = swe.calcUt(julianDay, EclipticNutationBody, SwissEphemerisWithSpeed, error);
    if (!nutation) throw JyotishException("Failed to calculate nutation: " + error);
    return meanAyanamsa + (*nutation)[2];
}

double EphemerisService::getTrueAyanamsa(Instant instant, SiderealMode mode) const
{
    std::lock_guard lock(m_mutex);
    SwissEphApi& swe = requireStarted();
    return wrapFailures<NoPassThrough>("Error calculating ayanamsa: ", [&] {
        swe.setSiderealMode(swissEphNumber(mode));
        return trueAyanamsaLocked(swe, swe.julianDayUt(instant));
    });
}

HouseValues EphemerisService::calculateHouses(
    Instant instant, const std::string& houseSystem, const GeographicLocation& location) const
{
    std::lock_guard lock(m_mutex);
    SwissEphApi& swe = requireStarted();
    return wrapFailures<PolarHousesException>("Error calculating houses: ", [&] {
        const auto houses = swe.calcHouses(
            swe.julianDayUt(instant), location.latitude(), location.longitude(), houseSystem);
        // The library refuses these systems only where the ecliptic does not
        // rise whole: past 90° less the obliquity, about 66.6° of latitude.
        if (!houses && (houseSystem == "P" || houseSystem == "K")
            && std::abs(location.latitude()) > 60.0)
            throw PolarHousesException("Placidus or Koch house cusps do not exist at latitude "
                + formatDouble(location.latitude()) + ", above the polar circles");
        if (!houses) throw JyotishException("Failed to calculate houses");
        return *houses;
    });
}

PlanetPosition EphemerisService::getPlanetPosition(
    Instant instant, const CalculationFlags& flags, Planet planet) const
{
    std::lock_guard lock(m_mutex);
    SwissEphApi& swe = requireStarted();
    return wrapFailures<CalculationException>("Error calculating planet position: ", [&] {
        const double jd = swe.julianDayUt(instant);
        swe.setSiderealMode(swissEphNumber(flags.ayanamsa));
        return siderealPositionLocked(swe, instant, jd, planet);
    });
}

SiderealPositions EphemerisService::getPlanetPositions(
    Instant instant, const CalculationFlags& flags, std::span<const Planet> bodies) const
{
    std::lock_guard lock(m_mutex);
    SwissEphApi& swe = requireStarted();
    return wrapFailures<CalculationException>("Error calculating planet position: ", [&] {
        const double jd = swe.julianDayUt(instant);
        // Setting the mode empties the library's position cache, so it is set
        // once for all the bodies of the instant.
        swe.setSiderealMode(swissEphNumber(flags.ayanamsa));
        return positionsLocked(swe, instant, jd, bodies);
    });
}

PlanetPosition EphemerisService::siderealPositionLocked(
    SwissEphApi& swe, Instant instant, double jd, Planet planet)
{
    std::string error;
    const auto call = [&](int flags) {
        auto values = swe.calcUt(jd, swissEphBodyNumber(planet), flags, error);
        if (!values)
            throw JyotishException("Failed to calculate position for "
                + std::string(displayName(planet)) + ": " + error);
        return *values;
    };
    PlanetPosition position = PlanetPosition::fromValues(planet, instant, call(SiderealWithSpeed));
    position.longitude = fposMod(position.longitude, 360.0);
    // The direction is that of the tropical motion. The two speeds differ by
    // the ayanamsa's own, far less than the bound under every mode, so only a
    // body about to station needs its tropical speed asked for.
    if (std::abs(position.longitudeSpeed) < AyanamsaSpeedBoundDegPerDay)
        position.isRetrograde = call(SwissEphemerisWithSpeed)[3] < 0;
    return position;
}

SiderealPositions EphemerisService::positionsLocked(
    SwissEphApi& swe, Instant instant, double jd, std::span<const Planet> bodies)
{
    SiderealPositions out;
    // The ayanamsa is for the houses, which the library gives tropically.
    out.ayanamsa = trueAyanamsaLocked(swe, jd);
    out.positions.reserve(bodies.size());
    for (Planet planet : bodies)
        out.positions.push_back(siderealPositionLocked(swe, instant, jd, planet));
    return out;
}

Instant EphemerisService::riseOrSet(
    const CivilDate& day, const GeographicLocation& location, int selector) const
{
    std::lock_guard lock(m_mutex);
    return riseOrSetLocked(requireStarted(), day, location, selector);
}

Instant EphemerisService::riseOrSetLocked(
    SwissEphApi& swe, const CivilDate& day, const GeographicLocation& location, int selector)
{
    return wrapFailures<CalculationException>("Error calculating sun rise/set: ", [&] {
        // Search from local mean midnight, not 00:00 UT: east of Greenwich the
        // UT day can start after local sunrise, and west of it the previous
        // evening's sunset can still lie ahead of 00:00 UT.
        const double midnightUt = swe.julianDay(day.year, day.month, day.day, 0.0);
        const double localMeanMidnight = midnightUt - location.longitude() / 360.0;
        const auto event = swe.riseTrans(localMeanMidnight, selector, location.longitude(),
            location.latitude(), location.altitude());
        if (!event) throw CalculationException("Failed to calculate sun rise/set");
        return julianDayToDateTime(*event);
    });
}

Instant EphemerisService::sunrise(const CivilDate& day, const GeographicLocation& location) const
{
    return riseOrSet(day, location, SunriseSelector);
}

Instant EphemerisService::sunset(const CivilDate& day, const GeographicLocation& location) const
{
    return riseOrSet(day, location, SunsetSelector);
}

std::optional<Instant> EphemerisService::moonrise(
    const CivilDate& day, const GeographicLocation& location, const OffsetClock& clock) const
{
    std::lock_guard lock(m_mutex);
    return moonriseLocked(requireStarted(), day, location, clock);
}

std::optional<Instant> EphemerisService::moonriseLocked(SwissEphApi& swe, const CivilDate& day,
    const GeographicLocation& location, const OffsetClock& clock)
{
    return wrapFailures<CalculationException>("Error calculating moonrise: ", [&] {
        // From the civil midnight of the place's clock, not its mean midnight:
        // a rise in the minutes between the two belongs to this date.
        const CivilDate next = addDays(day, 1);
        const Instant midnight = clock.instantOf({ day.year, day.month, day.day });
        const Instant nextMidnight = clock.instantOf({ next.year, next.month, next.day });
        const double offsetDays
            = double((instantFromCivilUtc({ day.year, day.month, day.day }) - midnight).count())
            / MillisecondsPerDay;
        const double dayLength = double((nextMidnight - midnight).count()) / MillisecondsPerDay;
        const double midnightUt = swe.julianDay(day.year, day.month, day.day, 0.0);
        const double civilMidnight = midnightUt - offsetDays;
        constexpr int MoonBody = 1;
        const auto event = swe.riseTransOf(MoonBody, civilMidnight, SunriseSelector,
            location.longitude(), location.latitude(), location.altitude());
        // The Moon rises about 50 minutes later each day, so once a month the
        // next rise falls on the following date.
        if (!event || *event >= civilMidnight + dayLength) return std::optional<Instant> {};
        return std::optional<Instant> { julianDayToDateTime(*event) };
    });
}

} // namespace velari::engine
