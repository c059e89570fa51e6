#include "engine/timing/varshaphal_solar_return.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/jyotish_exception.h"

#include <algorithm>
#include <cmath>

namespace velari::engine {

namespace {

    // Far below the 0.1" a return chart needs; the Sun covers it in about 0.1 s.
    constexpr double ToleranceDeg = 1e-6;
    constexpr int MaxSteps = 30;
    constexpr double MillisPerDay = 86'400'000.0;

    // The signed arc from `from` to `to`, in [-180, 180).
    [[nodiscard]] double signedArc(double from, double to)
    {
        return fposMod(to - from + 180.0, 360.0) - 180.0;
    }

} // namespace

Instant findSolarReturn(const EphemerisService& ephemeris, Instant start,
    double natalSunLongitudeDeg, SiderealMode mode)
{
    if (!std::isfinite(natalSunLongitudeDeg))
        throw CalculationException("Solar return needs a finite natal Sun longitude");
    const double target = fposMod(natalSunLongitudeDeg, 360.0);
    CalculationFlags flags;
    flags.ayanamsa = mode;

    Instant t = start;
    for (int step = 0; step < MaxSteps; ++step) {
        const PlanetPosition sun = ephemeris.getPlanetPosition(t, flags, Planet::sun);
        const double diff = signedArc(sun.longitude, target);
        if (std::fabs(diff) < ToleranceDeg) return t;
        // The Sun's apparent speed lies between about 0.95 and 1.02 degrees a
        // day; the clamp only guards against a broken speed value.
        const double speed = std::clamp(std::fabs(sun.longitudeSpeed), 0.5, 2.0);
        const auto moveMs = static_cast<long long>(std::llround(diff / speed * MillisPerDay));
        if (moveMs == 0) return t;
        t += std::chrono::milliseconds(moveMs);
    }
    throw CalculationException("Solar return search did not converge near " + toIso8601Utc(start));
}

} // namespace velari::engine
