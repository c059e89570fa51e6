#pragma once

#include "engine/dasha/dasha_period.h"

#include <optional>
#include <vector>

namespace velari::engine {

struct VedicChart;

// The 36-year Yogini dasha from the Moon's nakshatra. Stateless.
class YoginiDashaCalculator {
public:
    // The mahadashas: the one running at birth ends the remaining years x
    // 365.25 days (rounded) after 00:00 of the birth date and began its full
    // calendar years before that end; the others last their calendar years;
    // the cycle of eight repeats until a mahadasha ends 120 calendar
    // years after the birth date or later. Then, when asked for, the
    // antardashas of every mahadasha and the pratyantardashas of every
    // antardasha. Empty without a Moon entry.
    [[nodiscard]] std::vector<DashaPeriod> dashaTimeline(const VedicChart& chart,
        const CivilDateTime& birth, bool includeSubPeriods = true,
        bool includePratyantar = true) const;

    // The first mahadasha's remainder at birth; none without a Moon entry.
    [[nodiscard]] std::optional<DashaBalance> balanceAtBirth(const VedicChart& chart) const;
};

} // namespace velari::engine
