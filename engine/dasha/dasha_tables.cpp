#include "engine/dasha/dasha_tables.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/common/number_format.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"
#include "engine/text/hindi_names.h"

#include <cmath>

namespace velari::engine {

std::string dashaLordName(std::string_view lord, InterpretationLocale locale)
{
    for (std::size_t i = 0; i < SignAbbreviations.size(); ++i)
        if (SignAbbreviations[i] == lord)
            return std::string(locale == InterpretationLocale::hi
                    ? hindiSignName(static_cast<int>(i))
                    : SignNames[i]);
    return std::string(lord);
}

std::optional<MoonInNakshatra> moonInNakshatra(const VedicChart& chart)
{
    // Looked up by hand rather than through the chart's own query, so that
    // dasha code needs nothing of the chart but its fields.
    const ChartPlanet* moon = nullptr;
    for (const auto& p : chart.planets)
        if (p.planet() == Planet::moon) {
            moon = &p;
            break;
        }
    if (moon == nullptr) return std::nullopt;

    const double raw = moon->longitude();
    if (!std::isfinite(raw))
        throw CalculationException(
            "Moon longitude must be a finite number, got " + formatDouble(raw));
    const double longitude = fposMod(raw, 360.0);
    // In nakshatra units, multiplying first, so that an exact boundary such as
    // 0° Leo stays the first point of Magha and agrees with the chart's own
    // nakshatra (dividing by 13°20' gives 8.999999999999998 there).
    const double units = longitude * 27.0 / 360.0;
    const double traversed = units - std::floor(units);
    const int nakshatra = nakshatraIndexOfLongitude(longitude);
    const int pada = padaOfLongitude(longitude);
    return MoonInNakshatra { longitude, nakshatra, traversed, pada };
}

} // namespace velari::engine
