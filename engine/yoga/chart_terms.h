#pragma once

// Small readings of a natal chart shared by the yoga, dosha and strength rules.

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"

#include <optional>

namespace velari::engine::chart_terms {

// The planet's entry, none when the chart lacks it.
[[nodiscard]] inline const ChartPlanet* find(const VedicChart& chart, Planet planet)
{
    for (const auto& entry : chart.planets)
        if (entry.planet() == planet) return &entry;
    return nullptr;
}

// House 1..12, or 0 for a planet without an entry: house 0 lies in no kendra
// and fails every house test.
[[nodiscard]] inline int house(const VedicChart& chart, Planet planet)
{
    const ChartPlanet* entry = find(chart, planet);
    return entry ? entry->house : 0;
}

[[nodiscard]] inline std::optional<int> sign(const VedicChart& chart, Planet planet)
{
    const ChartPlanet* entry = find(chart, planet);
    if (!entry) return std::nullopt;
    return signIndexOfLongitude(entry->longitude());
}

[[nodiscard]] inline bool sameSign(const VedicChart& chart, Planet a, Planet b)
{
    const auto signA = sign(chart, a);
    const auto signB = sign(chart, b);
    return signA && signB && *signA == *signB;
}

[[nodiscard]] inline bool isKendra(int house)
{
    return house == 1 || house == 4 || house == 7 || house == 10;
}

[[nodiscard]] inline double ketuLongitude(const VedicChart& chart)
{
    return fposMod(chart.rahu.position.longitude + 180.0, 360.0);
}

} // namespace velari::engine::chart_terms
