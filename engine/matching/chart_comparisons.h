#pragma once

#include "engine/ephemeris/enums.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velari::engine {

struct ChartPlanet;
struct VedicChart;

// One row of the side-by-side reading of the two Moons.
struct MoonComparisonRow {
    std::string label;
    std::string valueA;
    std::string valueB;
    std::string note;
    std::string noteHi; // the note in Hindi
    friend bool operator==(const MoonComparisonRow&, const MoonComparisonRow&) = default;
};

// The two Navamsha (D9) charts side by side.
struct NavamshaComparison {
    std::string moonA, moonB;
    bool moonMatch = false;
    std::string lagnaA, lagnaB;
    bool lagnaMatch = false;
    std::string venusA, venusB; // "—" without Venus
    std::string jupiterA, jupiterB; // "—" without Jupiter
    std::string seventhLordA, seventhLordB; // lords of the 7th sign from the D9 Lagna
    std::string seventhSignA, seventhSignB;
    std::string summary;
    std::string summaryHi; // the same lines in Hindi
    friend bool operator==(const NavamshaComparison&, const NavamshaComparison&) = default;
};

// The two Saptamsha (D7) charts: Jupiter and the 5th house for progeny.
struct SaptamshaComparison {
    std::string jupiterA, jupiterB; // "—" without Jupiter
    bool jupiterMatch = false;
    std::string fifthSignA, fifthSignB;
    bool fifthSignMatch = false;
    std::string fifthLordA, fifthLordB;
    bool fifthLordMatch = false;
    std::string lagnaA, lagnaB;
    std::string summary;
    std::string summaryHi; // the same lines in Hindi
    friend bool operator==(const SaptamshaComparison&, const SaptamshaComparison&) = default;
};

// The natal 7th signs, their lords and occupants.
struct SeventhLordComparison {
    std::string seventhSignA, seventhSignB;
    std::string lordA, lordB;
    int lordHouseA = 0, lordHouseB = 0; // 0 when the lord is not in the chart
    std::vector<std::string> occupantsA, occupantsB;
    std::string relation;
    std::string summary;
    std::string summaryHi; // the same lines in Hindi
    friend bool operator==(const SeventhLordComparison&, const SeventhLordComparison&) = default;
};

// The marriage karakas Venus and Jupiter, read through the lords of their signs.
struct KarakaComparison {
    std::string venusLordA, venusLordB; // "—" without Venus
    std::string venusRelation;
    std::string jupiterLordA, jupiterLordB; // "—" without Jupiter
    std::string jupiterRelation;
    std::string seventhLordRelation;
    std::string summary;
    std::string summaryHi; // the same lines in Hindi
    friend bool operator==(const KarakaComparison&, const KarakaComparison&) = default;
};

// Present when both Moon nakshatras fall in one Rajju group, with the text
// for either case.
[[nodiscard]] std::pair<bool, std::string> rajjuCheck(
    const ChartPlanet& moonA, const ChartPlanet& moonB);
// The text of `rajjuCheck` in Hindi.
[[nodiscard]] std::string rajjuTextHi(const ChartPlanet& moonA, const ChartPlanet& moonB);

// Seven rows: Moon sign, Element, Nakshatra, Sign lord, Gana, Nadi, Rajju.
[[nodiscard]] std::vector<MoonComparisonRow> moonComparison(
    const ChartPlanet& moonA, const ChartPlanet& moonB);

[[nodiscard]] NavamshaComparison navamshaComparison(const VedicChart& a, const VedicChart& b);
[[nodiscard]] SaptamshaComparison saptamshaJupiterComparison(
    const VedicChart& a, const VedicChart& b);
[[nodiscard]] SeventhLordComparison seventhLordComparison(const VedicChart& a, const VedicChart& b);
// The lines of its summary in Hindi, from its lords, houses and occupants.
[[nodiscard]] std::string seventhLordSummaryHi(const SeventhLordComparison& comparison);
[[nodiscard]] KarakaComparison karakaComparison(const VedicChart& a, const VedicChart& b);

// The display names of the chart's planets in house 7, in the chart's order.
[[nodiscard]] std::vector<std::string> seventhHouseOccupants(const VedicChart& chart);

// The sign holding the planet, "—" when the chart lacks it.
[[nodiscard]] std::string signOfPlanet(const VedicChart& chart, Planet planet);

// The house of the planet named "Sun" .. "Saturn", 0 when the chart lacks it.
[[nodiscard]] int houseOfLord(const VedicChart& chart, std::string_view lordName);

} // namespace velari::engine
