#pragma once

#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"
#include "engine/timing/sade_sati.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

class EphemerisService;

// A transiting body's graha drishti on a natal point, or its conjunction
// with it (the same sign).
struct TransitAspect {
    // The natal body (the natal Rahu as meanNode or trueNode); none for the
    // natal Lagna.
    std::optional<Planet> natal;
    // The natal point's sign counted from the transit's (1 .. 12): 1 is the
    // conjunction, otherwise one of the transiting body's drishti houses.
    int drishti = 1;
    [[nodiscard]] bool isConjunction() const { return drishti == 1; }
    friend bool operator==(const TransitAspect&, const TransitAspect&) = default;
};

// One transiting body read against a natal chart.
struct TransitPosition {
    Planet planet = Planet::sun; // the lunar node is meanNode or trueNode
    std::string sign; // "Aries" .. "Pisces"
    int houseFromLagna = 1; // 1..12 from the natal ascendant's sign
    int houseFromMoon = 0; // 1..12 from the natal Moon's sign, 0 without one
    std::vector<TransitAspect> aspects; // natal bodies Sun .. Saturn, Rahu, then the Lagna
    friend bool operator==(const TransitPosition&, const TransitPosition&) = default;
};

// The sky of a moment against a natal chart.
struct TransitSnapshot {
    SadeSatiStatus sadeSati;
    VedicChart transitChart;
    std::vector<TransitPosition> transits; // Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn, Rahu
};

// The name a transiting body goes by in readings: the lunar node (either
// kind) is "Rahu", every other body its display name.
[[nodiscard]] std::string transitBodyName(Planet planet);

// The conjunctions (same sign) and graha drishti (whole sign, by the
// transiting body's drishti houses) of a body at a transit longitude
// (degrees) on the natal Sun .. Saturn, the natal Rahu and the natal Lagna,
// in that order. Natal bodies missing from the chart give none.
[[nodiscard]] std::vector<TransitAspect> aspectsToNatal(
    const VedicChart& natal, Planet transiting, double transitLongitudeDeg);

// The transits of a given transit chart against a natal chart.
[[nodiscard]] TransitSnapshot transitSnapshotOf(const VedicChart& natal, VedicChart transitChart);

// Casts the chart of a moment and reads it against a natal chart.
class GocharCalculator {
public:
    explicit GocharCalculator(const EphemerisService& ephemeris);

    // The transit chart uses the flags and the node type the user chose, no
    // outer planets and whole-sign houses. Chart failures propagate.
    [[nodiscard]] TransitSnapshot currentTransits(const GeographicLocation& location,
        const VedicChart& natal, Instant date, const CalculationFlags& flags,
        NodeType nodeType) const;

private:
    const EphemerisService& m_ephemeris;
};

} // namespace velari::engine
