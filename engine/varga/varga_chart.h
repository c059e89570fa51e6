#pragma once

#include "engine/ephemeris/enums.h"

#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

struct VedicChart;

// One body of a divisional chart.
struct VargaPlacement {
    std::string bodyName; // "Sun" .. "Saturn", "Rahu", "Ketu"
    std::string signName;
    int signIndex = 0; // 0 Aries .. 11 Pisces
    int house = 1; // 1..12, counted from the varga lagna
    bool isRetrograde = false;
    friend bool operator==(const VargaPlacement&, const VargaPlacement&) = default;
};

// A divisional chart: rows Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn
// (those the natal chart has), then Rahu, then Ketu. Outer planets never appear.
struct VargaChart {
    std::string lagnaSign;
    int lagnaSignIndex = 0;
    std::vector<VargaPlacement> placements;

    // The row of a body by its name, or none.
    [[nodiscard]] const VargaPlacement* placementOf(std::string_view bodyName) const;
    friend bool operator==(const VargaChart&, const VargaChart&) = default;
};

// The sign (0..11) of a sidereal longitude in degrees under the Parashari rule
// of the varga. Longitudes outside [0, 360) are first brought into it; a
// non-finite longitude throws std::invalid_argument.
[[nodiscard]] int vargaSign(VargaType type, double longitudeDeg);

// The divisional chart of a natal chart; d1 gives d1Chart.
[[nodiscard]] VargaChart vargaChart(const VedicChart& chart, VargaType type);

// The rashi chart with the natal houses (whole sign or by cusps) of the planets
// and Rahu; Ketu's house is always counted by whole signs from the lagna.
[[nodiscard]] VargaChart d1Chart(const VedicChart& chart);

} // namespace velari::engine
