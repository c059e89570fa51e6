#pragma once

#include "engine/ephemeris/enums.h"

#include <string>

// The measures and titles of the Vargas tab, without widgets.
namespace velari::engine {
struct VedicChart;
} // namespace velari::engine

namespace velari::screens {

// The Shodashvarga grid: 4 columns from 1200 pixels of width, 3 from 900,
// else 2.
[[nodiscard]] int vargaGridColumns(double width);
// A tile's chart side: the width less the gaps, shared, within 150..240.
[[nodiscard]] double vargaTileChartSide(double width);
// "Navamsha · Lagna Scorpio".
[[nodiscard]] std::string vargaDetailTitle(const engine::VedicChart& chart, engine::VargaType type);

// "Shodashvarga Lagna" and one "Navamsha (D9): Leo" line per divisional
// chart, joined by line feeds.
[[nodiscard]] std::string shodashvargaLagnaCopyText(const engine::VedicChart& chart);

} // namespace velari::screens
