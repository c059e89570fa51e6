#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/value_types.h"

#include <array>
#include <mutex>
#include <optional>

namespace velari::engine {

// The Sun's and the Moon's sidereal longitudes of one instant, in degrees.
struct SunMoonLongitudes {
    double sun = 0;
    double moon = 0;
    friend bool operator==(const SunMoonLongitudes&, const SunMoonLongitudes&) = default;
};

// A body's sidereal longitude with the direction of its apparent motion.
struct LongitudeAndDirection {
    double longitude = 0; // degrees
    bool isRetrograde = false; // as PlanetPosition::isRetrograde
    friend bool operator==(const LongitudeAndDirection&, const LongitudeAndDirection&) = default;
};

// One scan over many instants in one sidereal frame. It holds the service's
// lock for its whole life, so it counts as one operation of the service: the
// sidereal mode is set once (setting it empties the library's position
// cache), and speeds are computed only where a caller asks for them. Every
// reading is the library's own sidereal one, one call (a body about to
// station takes a second for the direction of its tropical motion); the
// true ayanamsa is taken once per instant.
//
// While a scan lives, its thread must not call the service directly (the
// lock is not recursive): ask the scan for sunrise, sunset and moonrise too.
// Throws CalculationException when the service is not started; every reading
// throws CalculationException on a failed library call.
class EphemerisScan {
public:
    EphemerisScan(const EphemerisService& service, const CalculationFlags& flags);
    EphemerisScan(const EphemerisScan&) = delete;
    EphemerisScan& operator=(const EphemerisScan&) = delete;

    [[nodiscard]] const CalculationFlags& flags() const { return m_flags; }

    // A body's sidereal longitude, without speeds.
    [[nodiscard]] double longitude(Instant instant, Planet planet);
    // The longitude and the direction of motion, as getPlanetPosition gives them.
    [[nodiscard]] LongitudeAndDirection longitudeAndDirection(Instant instant, Planet planet);
    // The Sun and the Moon of one instant in one evaluation.
    [[nodiscard]] SunMoonLongitudes sunMoon(Instant instant);
    // The whole position with its sidereal speeds, as getPlanetPosition gives it.
    [[nodiscard]] PlanetPosition position(Instant instant, Planet planet);
    // The true ayanamsa of the instant, as getTrueAyanamsa gives it.
    [[nodiscard]] double trueAyanamsa(Instant instant);

    // As the service's own sunrise, sunset and moonrise.
    [[nodiscard]] Instant sunrise(const CivilDate& day, const GeographicLocation& location);
    [[nodiscard]] Instant sunset(const CivilDate& day, const GeographicLocation& location);
    [[nodiscard]] std::optional<Instant> moonrise(
        const CivilDate& day, const GeographicLocation& location, const OffsetClock& clock);

private:
    // The Julian day of the instant, with the true ayanamsa taken at it; both
    // kept for the next reading of the same instant.
    double frameAt(Instant instant);
    double julianDayAt(Instant instant);
    std::array<double, 6> library(double julianDay, Planet planet, int flags);

    std::unique_lock<std::mutex> m_lock;
    SwissEphApi& m_swe;
    CalculationFlags m_flags;
    std::optional<Instant> m_julianDayInstant;
    double m_plainJulianDay = 0;
    std::optional<Instant> m_frameInstant;
    double m_julianDay = 0;
    double m_trueAyanamsa = 0;
};

} // namespace velari::engine
