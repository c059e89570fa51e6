#pragma once

#include "engine/dasha/dasha_period.h"

#include <optional>
#include <vector>

namespace velari::engine {

struct VedicChart;

// The 108-year Ashtottari dasha, for Moons outside Pushya, Ashlesha and
// Purva Ashadha. The Moon's nakshatra group (counted from Ardra) gives the
// lord, and the part of the group's arc still to cross gives the balance.
// Stateless.
class AshtottariDashaCalculator {
public:
    // True when the chart has a Moon outside the three excluded nakshatras.
    [[nodiscard]] bool ashtottariApplies(const VedicChart& chart) const;

    // One cycle of eight mahadashas: the one running at birth ends the
    // remaining years x 365.25 days (rounded) after 00:00 of the birth date
    // and began its full calendar years before that end; then the
    // antardashas of every mahadasha, then the pratyantardashas of every
    // antardasha: 584 periods. Empty when the dasha does not apply.
    [[nodiscard]] std::vector<DashaPeriod> dashaTimeline(
        const VedicChart& chart, const CivilDateTime& birth) const;

    // None when the dasha does not apply (a chart without a Moon included).
    [[nodiscard]] std::optional<DashaBalance> balanceAtBirth(const VedicChart& chart) const;
};

} // namespace velari::engine
