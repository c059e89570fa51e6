#pragma once

#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/varga/varga_chart.h"

#include <map>
#include <string>
#include <vector>

namespace velari::engine {
struct VedicChart;
} // namespace velari::engine

namespace velari::screens {

// One body drawn in a chart.
struct ChartCell {
    std::string abbreviation; // "Su", "Mo", ... "Ke"
    std::string sign; // English sign name
    int house = 1; // 1..12, counted from the layout's lagna
    bool isRetrograde = false;
    bool isTransit = false; // a transiting body laid over a natal chart
    friend bool operator==(const ChartCell&, const ChartCell&) = default;
};

// What a chart drawing shows: the lagna and the bodies by house and by sign.
// The builders fill every key (houses 1..12, signs 0..11), possibly with empty
// lists, and keep the order in which they add the bodies; every cell stands
// once under its house and once under its sign.
struct ChartLayout {
    std::string lagnaSign;
    int lagnaIndex = 0; // 0 Aries .. 11 Pisces
    std::map<int, std::vector<ChartCell>> planetsByHouse;
    std::map<int, std::vector<ChartCell>> planetsBySign;

    // The bodies of a house or sign; a missing key reads as empty.
    [[nodiscard]] const std::vector<ChartCell>& cellsInHouse(int house) const;
    [[nodiscard]] const std::vector<ChartCell>& cellsInSign(int signIndex) const;
    friend bool operator==(const ChartLayout&, const ChartLayout&) = default;
};

// The rashi chart with whole-sign houses from the ascendant's sign: the seven
// classical planets in weekday order (Su Mo Ma Me Ju Ve Sa), then Rahu and
// Ketu (always retrograde). Outer planets are never drawn.
[[nodiscard]] ChartLayout chartLayoutFromChart(const engine::VedicChart& chart);

// A divisional chart with the houses and signs of its rows, in row order.
[[nodiscard]] ChartLayout chartLayoutFromVarga(const engine::VargaChart& varga);

// The chart counted from the Moon's sign (Chandra lagna); without a Moon the
// natal layout.
[[nodiscard]] ChartLayout moonChartLayout(const engine::VedicChart& chart);

// Signs from the chart, houses from the Bhava Chalit map (by the body's full
// name); a body the map lacks goes to house 1.
[[nodiscard]] ChartLayout bhavaChalitLayout(
    const engine::VedicChart& chart, const std::vector<engine::ChalitHouse>& chalitHouses);

// The rashi chart in the chart's own house system: whole signs as
// chartLayoutFromChart; a chart cast with Bhava Chalit houses puts each body
// in the house its entry holds (Ketu by the cusps).
[[nodiscard]] ChartLayout chartHousesLayout(const engine::VedicChart& chart);

// The side of a chart drawn alone in a given available width (logical pixels).
[[nodiscard]] double chartWheelSize(double availableWidth);

// The abbreviation of a body's English name ("Sun" -> "Su"); a name outside
// the nine grahas is cut to its first two characters.
[[nodiscard]] std::string planetAbbreviation(const std::string& bodyName);

} // namespace velari::screens
