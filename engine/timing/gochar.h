#pragma once

#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"
#include "engine/timing/sade_sati.h"
#include "engine/timing/transit_position.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

class EphemerisService;

// The sky of a moment against a natal chart.
struct TransitSnapshot {
    SadeSatiStatus sadeSati;
    VedicChart transitChart;
    std::vector<TransitPosition> transits; // Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn, Rahu
};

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
