#pragma once

#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "engine/ephemeris/value_types.h"
#include "engine/kp/kp_lords.h"

#include <vector>

namespace velari::engine {

class VedicChartCalculator;

struct KpPlanetLords {
    Planet planet;
    KpLords lords;
};

// A birth seen the KP way: the chart under the Krishnamurti ayanamsa with
// Placidus cusps, and the rulers of its cusps and classical planets.
struct KpChart {
    std::vector<KpLords> cusps; // houses 1..12
    VedicChart chart;
    // Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn: those the chart holds.
    std::vector<KpPlanetLords> planets;
};

// The planet order of the KP tables.
inline constexpr std::array<Planet, 7> KpPlanetOrder { Planet::sun, Planet::moon, Planet::mars,
    Planet::mercury, Planet::jupiter, Planet::venus, Planet::saturn };

// The rulers of a chart already cast for KP (cusps and planets as they stand).
[[nodiscard]] KpChart kpChartOf(const VedicChart& chart);

class KpCalculator {
public:
    explicit KpCalculator(const VedicChartCalculator& charts);

    // Krishnamurti ayanamsa, Placidus ("P") cusps, mean node, no outer
    // planets. A failure of the chart propagates unchanged.
    [[nodiscard]] KpChart calculateKp(Instant birth, const GeographicLocation& location) const;

    [[nodiscard]] static CalculationFlags kpFlags();

private:
    const VedicChartCalculator& m_charts;
};

} // namespace velari::engine
