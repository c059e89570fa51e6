#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"

#include <optional>
#include <string>
#include <vector>

namespace velari::engine {

// One period of the Mudda dasha. Unlike a natal dasha period, whose bounds
// are wall-clock dates at 00:00, its bounds are instants to the millisecond:
// the year starts at the solar return, not at a midnight. `start` belongs to
// the period, `end` is the start of the next one.
struct MuddaPeriod {
    std::string lord; // a Vimshottari lord
    Instant start {};
    Instant end {};
    DashaLevel level = DashaLevel::maha; // maha, or antar for a sub-period
    std::optional<std::string> parentLord; // none for a period of the year itself

    friend bool operator==(const MuddaPeriod&, const MuddaPeriod&) = default;
};

// The period running at an instant (start <= at < end), or none.
[[nodiscard]] std::optional<MuddaPeriod> muddaPeriodAt(
    const std::vector<MuddaPeriod>& periods, Instant at);

// The Mudda dasha: the Vimshottari cycle compressed into one Tajika year, as
// Tajika Neelakanthi teaches it.
class MuddaDashaCalculator {
public:
    // Nine periods in Vimshottari order, the first ruled by the lord at
    // (natal Moon's nakshatra + completed years) mod 9 of the cycle from Ketu;
    // each lasts its years / 120 of the span from this solar return to the
    // next, so the nine fill the year exactly. Throws CalculationException
    // for a nakshatra outside 0..26, negative years or an empty span.
    [[nodiscard]] std::vector<MuddaPeriod> periods(Instant solarReturn, Instant nextSolarReturn,
        int natalMoonNakshatra, int completedYears) const;

    // Nine sub-periods of each period in turn, in Vimshottari order from the
    // period's own lord and in the same proportions; the last ends exactly at
    // its period's end. Throws CalculationException for a lord outside the cycle.
    [[nodiscard]] std::vector<MuddaPeriod> annualSubPeriods(
        const std::vector<MuddaPeriod>& muddaPeriods) const;
};

} // namespace velari::engine
