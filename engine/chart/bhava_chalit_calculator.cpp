/*
 * Places the bodies of a chart in houses bounded by Placidus cusps instead of whole signs. The
 * cusps are computed from the chart's instant and the given location, then shifted into its
 * sidereal mode. Each body's longitude is then located between them.
 */
#include "engine/chart/bhava_chalit_calculator.h"

#include "engine/chart/vedic_chart.h"
#include "engine/chart/vedic_chart_calculator.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/ephemeris_service.h"

namespace velari::engine {

// Only a reference is kept, so the ephemeris service must outlive this calculator.
BhavaChalitCalculator::BhavaChalitCalculator(const EphemerisService& ephemeris)
    : m_ephemeris(ephemeris)
{
}

std::array<double, 12> BhavaChalitCalculator::chalitCusps(
    Instant instant, const GeographicLocation& location, SiderealMode mode) const
{
    const HouseValues tropical = m_ephemeris.calculateHouses(instant, "P", location);
    const double ayanamsa = m_ephemeris.getTrueAyanamsa(instant, mode);
    std::array<double, 12> cusps {};
    // Adding 360 keeps the value positive before wrapping: a tropical cusp of 10 with an ayanamsa
    // of 24 becomes 346.
    for (int i = 0; i < 12; ++i)
        cusps[i] = fposMod(tropical.cusps[i] - ayanamsa + 360.0, 360.0);
    return cusps;
}

std::vector<ChalitHouse> BhavaChalitCalculator::chalitHouses(
    const VedicChart& chart, const GeographicLocation& location) const
{
    const std::array<double, 12> cusps = chalitCusps(chart.dateTime, location, chart.siderealMode);
    std::vector<ChalitHouse> houses;
    houses.reserve(chart.planets.size() + 2);
    for (const ChartPlanet& planet : chart.planets)
        houses.push_back({ std::string(displayName(planet.planet())),
            houseBetweenCusps(planet.longitude(), cusps) });
    houses.push_back({ "Rahu", houseBetweenCusps(chart.rahu.longitude(), cusps) });
    houses.push_back({ "Ketu", houseBetweenCusps(chart.nodes.ketuLongitude(), cusps) });
    return houses;
}

} // namespace velari::engine
