#include "engine/kp/kp_lords.h"

#include "engine/chart/dignity.h"
#include "engine/common/math_util.h"
#include "engine/common/number_format.h"
#include "engine/dasha/dasha_tables.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"

#include <cmath>

namespace velari::engine {

namespace {

    struct Slot {
        int position; // in the Vimshottari cycle
        double start; // in the parent's units
    };

    // Walks the nine lords from `first` and gives the one whose share of a
    // 120-unit whole holds `x`. A point that rounding puts on or past the end of
    // the whole still lies inside it, so it belongs to the last share (the lord
    // before `first`), not back to the first.
    Slot slotOf(int first, double x)
    {
        double t = 0;
        for (int i = 0; i < 9; ++i) {
            const int position = (first + i) % 9;
            const double span = VimshottariLords[static_cast<std::size_t>(position)].years;
            if (x < t + span || i == 8) return Slot { position, t };
            t += span;
        }
        return Slot { first, 0 };
    }

    std::string lordName(int position)
    {
        return std::string(VimshottariLords[static_cast<std::size_t>(position)].lord);
    }

} // namespace

KpLords kpLords(double longitudeDeg)
{
    if (!std::isfinite(longitudeDeg))
        throw CalculationException(
            "Longitude must be a finite number, got " + formatDouble(longitudeDeg));
    const double longitude = fposMod(longitudeDeg, 360.0);
    const int sign = signIndexOfLongitude(longitude);
    const int nakshatra = nakshatraIndexOfLongitude(longitude);
    const int star = nakshatra % 9;

    // Work in "years" of the cycle: one nakshatra is 120 units, so a degree
    // is 9 units and a single multiplication keeps published boundaries such
    // as 3°00' (27 units) exact.
    double x = longitude * 9.0 - 120.0 * nakshatra;
    if (x < 0) x = 0;

    KpLords out;
    out.sign = std::string(SignNames[static_cast<std::size_t>(sign)]);
    out.nakshatra = std::string(NakshatraNames[static_cast<std::size_t>(nakshatra)]);
    out.pada = padaOfLongitude(longitude);
    out.signLord = std::string(displayName(signLords[static_cast<std::size_t>(sign)]));
    out.starLord = lordName(star);

    const Slot sub = slotOf(star, x);
    out.subLord = lordName(sub.position);
    const double subYears = VimshottariLords[static_cast<std::size_t>(sub.position)].years;
    out.subSubLord = lordName(slotOf(sub.position, (x - sub.start) * 120.0 / subYears).position);
    return out;
}

} // namespace velari::engine
