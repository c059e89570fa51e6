#pragma once

#include "engine/ephemeris/enums.h"

#include <optional>
#include <string>
#include <vector>

namespace velari::engine {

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

// The name a transiting body goes by in readings: the lunar node (either
// kind) is "Rahu", every other body its display name.
[[nodiscard]] std::string transitBodyName(Planet planet);

} // namespace velari::engine
