#pragma once

#include "engine/common/offset_clock.h"
#include "engine/common/time.h"
#include "engine/ephemeris/swiss_eph_api.h"
#include "engine/ephemeris/value_types.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velari::engine {

// Bodies of one instant in one sidereal frame.
struct SiderealPositions {
    double ayanamsa = 0; // true ayanamsa of the instant, degrees
    std::vector<PlanetPosition> positions; // in the order asked for
};

// The engine's one gateway to the Swiss Ephemeris. Every operation holds one
// lock for its whole duration, so native calls never overlap and the sidereal
// mode an operation sets is the one its own calls read. All failures are
// JyotishExceptions; none changes the service's state.
class EphemerisService {
public:
    using BindingsFactory = std::function<std::unique_ptr<SwissEphApi>()>;

    // The default factory opens the real library (SwissEphBindings).
    EphemerisService();
    explicit EphemerisService(BindingsFactory factory);
    ~EphemerisService();

    // Loads the library, sets the data folder and prints the version. A second
    // call returns at once. Throws EphemerisInitException.
    void startEphemeris(const std::string& epheFolder);
    [[nodiscard]] bool isInitialized() const;
    [[nodiscard]] std::string libraryVersion() const;

    // Mean ayanamsa (without nutation) in degrees, as the library reports it.
    [[nodiscard]] double getAyanamsa(Instant instant, SiderealMode mode) const;
    // True ayanamsa: the mean one plus the nutation in longitude. Subtracting
    // it from apparent tropical longitudes gives the library's own sidereal
    // longitudes.
    [[nodiscard]] double getTrueAyanamsa(Instant instant, SiderealMode mode) const;
    // Tropical cusps and angles for a house-system letter.
    [[nodiscard]] HouseValues calculateHouses(
        Instant instant, const std::string& houseSystem, const GeographicLocation& location) const;
    // Sidereal position and speeds of one body under the flags' ayanamsa, as
    // the library's sidereal flag gives them: the longitude speed is the daily
    // motion against the sidereal zodiac. The retrograde flag is that of the
    // apparent tropical motion, so a planet standing still reads the same
    // either way.
    [[nodiscard]] PlanetPosition getPlanetPosition(
        Instant instant, const CalculationFlags& flags, Planet planet) const;
    // Several bodies of one instant, with the true ayanamsa of the instant:
    // the sidereal mode is set once for all of them, so the library keeps its
    // position cache between the bodies.
    [[nodiscard]] SiderealPositions getPlanetPositions(
        Instant instant, const CalculationFlags& flags, std::span<const Planet> bodies) const;
    // The Sun's rising and setting (disc centre) that fall on a civil date at
    // the place: searched from the date's local mean midnight.
    [[nodiscard]] Instant sunrise(const CivilDate& day, const GeographicLocation& location) const;
    [[nodiscard]] Instant sunset(const CivilDate& day, const GeographicLocation& location) const;
    // The Moon's rising (disc centre, as for the Sun) on a civil date on the
    // place's clock: between its 00:00 and the next (23 or 25 hours later on
    // the day the clock changes). None on the day of each month on which the
    // Moon does not rise.
    [[nodiscard]] std::optional<Instant> moonrise(
        const CivilDate& day, const GeographicLocation& location, const OffsetClock& clock) const;

private:
    friend class EphemerisScan;

    SwissEphApi& requireStarted() const;
    // The calls below run under the lock, with the sidereal mode already set.
    static double trueAyanamsaLocked(SwissEphApi& swe, double julianDay);
    static PlanetPosition siderealPositionLocked(
        SwissEphApi& swe, Instant instant, double julianDay, Planet planet);
    static SiderealPositions positionsLocked(
        SwissEphApi& swe, Instant instant, double julianDay, std::span<const Planet> bodies);
    static Instant riseOrSetLocked(
        SwissEphApi& swe, const CivilDate& day, const GeographicLocation& location, int selector);
    static std::optional<Instant> moonriseLocked(SwissEphApi& swe, const CivilDate& day,
        const GeographicLocation& location, const OffsetClock& clock);
    Instant riseOrSet(const CivilDate& day, const GeographicLocation& location, int selector) const;

    BindingsFactory m_factory;
    mutable std::mutex m_mutex;
    std::unique_ptr<SwissEphApi> m_bindings;
    std::string m_version;
    bool m_initialized = false;
};

} // namespace velari::engine
