#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"

namespace velari::engine {

class EphemerisService;

// The instant near `start` at which the Sun's sidereal longitude in `mode`
// equals `natalSunLongitudeDeg`, found by Newton steps on the Sun's own
// speed to the millisecond (the Sun then stands within 0.01" of the target).
// `start` must lie within a few days of the return. Throws
// CalculationException for a longitude that is not finite or a search that
// does not settle, and what the ephemeris throws.
[[nodiscard]] Instant findSolarReturn(const EphemerisService& ephemeris, Instant start,
    double natalSunLongitudeDeg, SiderealMode mode);

} // namespace velari::engine
