#pragma once

#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "engine/ephemeris/value_types.h"
#include "engine/kp/kp_lords.h"

#include <string_view>
#include <vector>

namespace velari::engine {

class VedicChartCalculator;

// One row of the KP planet table. The nodes are the chart's node body
// (mean or true); Ketu's row has `southNode` set and stands 180° from Rahu.
struct KpPlanetLords {
    Planet planet;
    KpLords lords;
    bool southNode = false;

    // "Sun" .. "Saturn", "Rahu", "Ketu".
    [[nodiscard]] std::string_view name() const { return grahaName(planet, southNode); }
};

// A birth seen the KP way: the chart under the Krishnamurti ayanamsa with
// Placidus cusps, and the rulers of its cusps, its seven planets and its nodes.
struct KpChart {
    std::vector<KpLords> cusps; // houses 1..12
    VedicChart chart;
    // Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn (those the chart
    // holds), then Rahu and Ketu.
    std::vector<KpPlanetLords> planets;

    // The row of a graha by its name ("Rahu", "Ketu" included); none for a
    // body KP does not read, such as Uranus.
    [[nodiscard]] const KpPlanetLords* row(std::string_view grahaName) const;
};

// The planet order of the KP tables; the nodes follow them.
inline constexpr std::array<Planet, 7> KpPlanetOrder { Planet::sun, Planet::moon, Planet::mars,
    Planet::mercury, Planet::jupiter, Planet::venus, Planet::saturn };

// The rulers of a chart already cast for KP (cusps and planets as they stand).
[[nodiscard]] KpChart kpChartOf(const VedicChart& chart);

class KpCalculator {
public:
    explicit KpCalculator(const VedicChartCalculator& charts);

    // Krishnamurti ayanamsa, Placidus ("P") cusps, the node asked for, no
    // outer planets. A failure of the chart propagates unchanged.
    [[nodiscard]] KpChart calculateKp(Instant birth, const GeographicLocation& location,
        NodeType nodeType = NodeType::mean) const;

    [[nodiscard]] static CalculationFlags kpFlags();

private:
    const VedicChartCalculator& m_charts;
};

} // namespace velari::engine
