#pragma once

#include "engine/dasha/dasha_period.h"

#include <vector>

namespace velari::engine {

struct VedicChart;

// The 120-year Vimshottari dasha from the Moon's nakshatra. Stateless.
class VimshottariDashaCalculator {
public:
    // Nine mahadashas: the one running at birth ends its balance after 00:00
    // of the birth's calendar date and began its full years before that end
    // (so before birth); each next one lasts its lord's years. Then the nine
    // antardashas of every mahadasha, mahadasha by mahadasha; then the nine
    // pratyantardashas of each antardasha of the mahadasha running at `birth`.
    // Empty without a Moon entry (9 + 81 + 81 periods with one).
    [[nodiscard]] std::vector<DashaPeriod> dashaTimeline(
        const VedicChart& chart, const CivilDateTime& birth) const;

    // The first mahadasha's remainder at birth; "—" with zeros without a Moon.
    [[nodiscard]] DashaBalance balanceAtBirth(const VedicChart& chart) const;

    // The nine mahadashas alone, for callers that take the deeper levels from
    // the multi-level engine.
    [[nodiscard]] std::vector<DashaPeriod> mahadashaList(
        const VedicChart& chart, const CivilDateTime& birth) const;
};

} // namespace velari::engine
