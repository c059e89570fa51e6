#pragma once

// Hand-made natal charts for unit tests of the calculations that read a chart.

#include "engine/chart/vedic_chart.h"

#include <initializer_list>
#include <utility>

namespace velari::test {

inline engine::ChartPlanet chartPlanet(
    engine::Planet planet, double longitudeDeg, int house = 1, bool retrograde = false)
{
    engine::ChartPlanet p;
    p.position.planet = planet;
    p.position.longitude = longitudeDeg;
    p.position.longitudeSpeed = retrograde ? -0.05 : 0.5;
    p.position.isRetrograde = retrograde;
    p.house = house;
    return p;
}

// A chart with the given ascendant, planets (house 1 each) and mean node.
inline engine::VedicChart chartWith(double ascendantDeg,
    std::initializer_list<std::pair<engine::Planet, double>> planets, double rahuDeg = 0.0)
{
    engine::VedicChart chart;
    chart.houses.ascendant = ascendantDeg;
    for (const auto& [planet, longitude] : planets)
        chart.planets.push_back(chartPlanet(planet, longitude));
    chart.rahu = chartPlanet(engine::Planet::meanNode, rahuDeg, 1, true);
    chart.nodes.rahu = chart.rahu.position;
    return chart;
}

} // namespace velari::test
