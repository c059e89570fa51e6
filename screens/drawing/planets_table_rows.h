#pragma once

#include "engine/chart/vedic_chart.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The rows of the planets table, without widgets.
namespace velari::screens {

struct PlanetTableRow {
    std::string name; // "Sun", "Mer", "Rahu", "Ura" ...
    std::optional<engine::ChartPlanet> chartPlanet;
    std::optional<engine::Planet> planet; // none for Rahu and Ketu
    bool isRahu = false;
    bool isKetu = false;
    std::string sign;
    std::string degree; // "29° 59'"
    int house = 1;
    std::string nakshatra;
    int pada = 1;
    std::string dignity; // "—" for Ketu
    bool retrograde = false;
    bool combust = false;

    // "R", "C", "RC" or empty.
    [[nodiscard]] std::string flags() const;
    // Planet, sign, degree, house, "Magha P4", dignity, flags.
    [[nodiscard]] std::array<std::string, 7> cells() const;
};

// The degrees and minutes within the sign, "10° 05'".
[[nodiscard]] std::string degreeInSignText(double longitudeDeg);

// Sun .. Saturn as the chart holds them, Rahu, Ketu (housed between the
// chart's cusps), then the outer planets the chart holds.
[[nodiscard]] std::vector<PlanetTableRow> planetTableRows(const engine::VedicChart& chart);

// "Sun: Leo · 10° 05' · House 10 · Magha Pada 4 · <dignity> · Combust".
[[nodiscard]] std::string planetRowCopyLine(const PlanetTableRow& row);

} // namespace velari::screens
