#pragma once

// The chart's types by name, for a header that takes, returns or points to a
// chart without reading it; a file that reads one includes vedic_chart.h.

namespace velari::engine {

struct ChartHouses;
struct ChartPlanet;
struct LunarNodes;
struct VedicChart;

} // namespace velari::engine
