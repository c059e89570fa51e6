#pragma once

#include "engine/dasha/dasha_period.h"

#include <optional>
#include <vector>

namespace velari::engine {

struct VedicChart;

// The 120-year Vimshottari dasha from the Moon's nakshatra. Stateless.
class VimshottariDashaCalculator {
public:
    // Nine mahadashas: the one running at birth ends its balance after 00:00
    // of the birth's calendar date and began its full years before that end
    // (so before birth); each next one lasts its lord's years. When the nine
    // end by `through`, the cycle repeats, whole, until a mahadasha ends after
    // it. Then the nine antardashas of every mahadasha, mahadasha by
    // mahadasha; then the nine pratyantardashas of each antardasha of the
    // mahadasha running at `birth`. Empty without a Moon entry (9 + 81 + 81
    // periods with one and a `through` inside the first cycle).
    [[nodiscard]] std::vector<DashaPeriod> dashaTimeline(const VedicChart& chart,
        const CivilDateTime& birth,
        const std::optional<CivilDateTime>& through = std::nullopt) const;

    // The first mahadasha's remainder at birth; none without a Moon.
    [[nodiscard]] std::optional<DashaBalance> balanceAtBirth(const VedicChart& chart) const;

    // The mahadashas alone (nine, and the further cycles `through` asks
    // for), for callers that take the deeper levels from the multi-level engine.
    [[nodiscard]] std::vector<DashaPeriod> mahadashaList(const VedicChart& chart,
        const CivilDateTime& birth,
        const std::optional<CivilDateTime>& through = std::nullopt) const;
};

// Appends whole Vimshottari cycles after the last mahadasha, each lord its
// full years in the cycle's order, until a mahadasha ends after `through`.
// A list that already reaches past `through`, is empty or ends on a lord
// outside the cycle is left as it is.
void continueVimshottariCycles(std::vector<DashaPeriod>& mahadashas, const CivilDateTime& through);

} // namespace velari::engine
