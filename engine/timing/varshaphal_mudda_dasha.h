#pragma once

#include "engine/common/time.h"
#include "engine/dasha/dasha_period.h"

#include <vector>

namespace velari::engine {

// The Mudda dasha: the Vimshottari cycle compressed into one Tajika year, as
// Tajika Neelakanthi teaches it. Period boundaries are UTC date-times to the
// millisecond (the year starts at the solar return, not at a midnight).
class MuddaDashaCalculator {
public:
    // Nine periods in Vimshottari order, the first ruled by the lord at
    // (natal Moon's nakshatra + completed years) mod 9 of the cycle from Ketu;
    // each lasts its years / 120 of the span from this solar return to the
    // next, so the nine fill the year exactly. Throws CalculationException
    // for a nakshatra outside 0..26, negative years or an empty span.
    [[nodiscard]] std::vector<DashaPeriod> periods(Instant solarReturn, Instant nextSolarReturn,
        int natalMoonNakshatra, int completedYears) const;

    // Nine sub-periods of each period in turn, in Vimshottari order from the
    // period's own lord and in the same proportions; the last ends exactly at
    // its period's end. Throws CalculationException for a lord outside the cycle.
    [[nodiscard]] std::vector<DashaPeriod> annualSubPeriods(
        const std::vector<DashaPeriod>& muddaPeriods) const;
};

} // namespace velari::engine
