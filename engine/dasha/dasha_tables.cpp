#include "engine/dasha/dasha_tables.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/common/number_format.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/ephemeris/value_types.h"

#include <cmath>

namespace velari::engine {

std::optional<MoonInNakshatra> moonInNakshatra(const VedicChart& chart)
{
    // Looked up by hand rather than through the chart's own query, so that
    // dasha code needs nothing of the chart but its fields.
    const ChartPlanet* moon = nullptr;
    for (const auto& p : chart.planets)
        if (p.planet() == Planet::moon) { moon = &p; break; }
    if (moon == nullptr) return std::nullopt;

    const double raw = moon->longitude();
    if (!std::isfinite(raw))
        throw CalculationException("Moon longitude must be a finite number, got " + formatDouble(raw));
    const double longitude = fposMod(raw, 360.0);
    const int nakshatra = posMod(static_cast<int>(std::floor(longitude / NakshatraSpanDeg)), 27);
    const double within = fposMod(longitude, NakshatraSpanDeg);
    const int pada = std::min(4, static_cast<int>(std::floor(within / PadaSpanDeg)) + 1);
    return MoonInNakshatra {longitude, nakshatra, within / NakshatraSpanDeg, pada};
}

} // namespace velari::engine
