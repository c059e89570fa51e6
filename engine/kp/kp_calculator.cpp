#include "engine/kp/kp_calculator.h"

#include "engine/chart/vedic_chart_calculator.h"

namespace velari::engine {

KpChart kpChartOf(const VedicChart& chart)
{
    KpChart out;
    out.cusps.reserve(12);
    for (double cusp : chart.houses.cusps)
        out.cusps.push_back(kpLords(cusp));
    for (Planet planet : KpPlanetOrder) {
        for (const auto& entry : chart.planets) {
            if (entry.planet() != planet) continue;
            out.planets.push_back({ planet, kpLords(entry.longitude()) });
            break;
        }
    }
    // KP reads the nodes as it reads any planet (a chart cast without its
    // node has no rows for them).
    const Planet node = chart.nodes.rahu.planet;
    if (node == Planet::meanNode || node == Planet::trueNode) {
        out.planets.push_back({ node, kpLords(chart.nodes.rahu.longitude) });
        out.planets.push_back({ node, kpLords(chart.nodes.ketuLongitude()), true });
    }
    out.chart = chart;
    return out;
}

const KpPlanetLords* KpChart::row(std::string_view grahaName) const
{
    for (const KpPlanetLords& entry : planets)
        if (entry.name() == grahaName) return &entry;
    return nullptr;
}

KpCalculator::KpCalculator(const VedicChartCalculator& charts)
    : m_charts(charts)
{
}

CalculationFlags KpCalculator::kpFlags()
{
    CalculationFlags flags;
    flags.swissEph = true;
    flags.speed = true;
    flags.ayanamsa = SiderealMode::krishnamurti;
    flags.topocentric = false;
    flags.equatorial = false;
    return flags;
}

KpChart KpCalculator::calculateKp(
    Instant birth, const GeographicLocation& location, NodeType nodeType) const
{
    ChartOptions options;
    options.includeOuterPlanets = false;
    options.nodeType = nodeType;
    options.houseMode = VedicHouseMode::chalit; // KP reads the Placidus cusps
    // The KP chart reads positions and cusps only, never the local date.
    return kpChartOf(m_charts.calculateChart(birth, kpFlags(), location, std::nullopt, options));
}

} // namespace velari::engine
