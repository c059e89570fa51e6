/*
 * Builds minimal charts from an ascendant, a Sun fixed at 100 degrees and an optional Moon, and
 * turns degrees, minutes and seconds into decimal degrees.
 */
#pragma once

// Hand-built natal charts for dasha tests: only the fields a dasha reads.

#include "engine/chart/vedic_chart.h"

#include <optional>

namespace velari::engine::testing {

// Passing nullopt leaves the Moon out of the planet list altogether, which differs from a Moon at
// longitude 0.
inline VedicChart chartWithMoon(std::optional<double> moonLongitudeDeg, double ascendantDeg = 0.0)
{
    VedicChart chart;
    chart.houses.ascendant = ascendantDeg;
    ChartPlanet sun;
    sun.position.planet = Planet::sun;
    sun.position.longitude = 100.0;
    chart.planets.push_back(sun);
    if (moonLongitudeDeg) {
        ChartPlanet moon;
        moon.position.planet = Planet::moon;
        moon.position.longitude = *moonLongitudeDeg;
        chart.planets.push_back(moon);
    }
    return chart;
}

// For example, dms(13, 20) is 13 + 20/60, about 13.3333 degrees.
inline constexpr double dms(int degrees, int minutes, double seconds = 0.0)
{
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

} // namespace velari::engine::testing
