/*
 * Counts how many signs transiting Saturn stands from the natal Moon's sign and turns that count
 * into a house, a phase and an active flag.
 */
#include "engine/timing/sade_sati.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"

#include <cmath>

namespace velari::engine {

SadeSatiStatus sadeSatiStatus(int natalMoonSign, std::optional<double> saturnLongitudeDeg)
{
    if (natalMoonSign < 0 || natalMoonSign > 11)
        throw CalculationException(
            "Sade Sati needs a Moon sign 0 to 11, not " + std::to_string(natalMoonSign));
    // Comes after the sign check, so a bad Moon sign throws even when Saturn is unknown.
    if (!saturnLongitudeDeg) return { false, "unknown", 0 };
    if (!std::isfinite(*saturnLongitudeDeg))
        throw CalculationException("Sade Sati needs a finite Saturn longitude");

    // The wrap keeps the count in 0..11 across the seam from Pisces to Aries: Moon sign 11 and
    // Saturn sign 0 give -11, then 1, so house 2 and the setting phase.
    const int fromMoon = posMod(signIndexOfLongitude(*saturnLongitudeDeg) - natalMoonSign, 12);
    SadeSatiStatus status;
    status.houseFromMoon = fromMoon + 1;
    status.isActive = fromMoon == 0 || fromMoon == 1 || fromMoon == 11;
    switch (fromMoon) {
    case 11:
        status.phase = "rising (12th from Moon)";
        break;
    case 0:
        status.phase = "peak (over Moon sign)";
        break;
    case 1:
        status.phase = "setting (2nd from Moon)";
        break;
    default:
        status.phase = "inactive";
        break;
    }
    return status;
}

} // namespace velari::engine
