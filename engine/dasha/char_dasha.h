#pragma once

#include "engine/dasha/dasha_period.h"

#include <vector>

namespace velari::engine {

struct VedicChart;

// The Char (sign) dasha from the ascendant's sign, with fixed sign years.
class CharDashaCalculator {
public:
    // Forward through the zodiac for an odd sign ascendant (Aries, Gemini,
    // Leo, ...: even index), backward otherwise. The direction to hand the
    // multi-level engine for this chart's Char periods.
    [[nodiscard]] static bool charDashaForward(const VedicChart& chart);

    // The signs from the ascendant's, each its full years from 00:00 of the
    // birth date, repeating until a mahadasha ends 120 calendar years after
    // the birth date or later; then the antardashas of every mahadasha, then
    // the pratyantardashas of every antardasha (twelve equal parts each, in
    // the same direction). Throws CalculationException for a non-finite
    // ascendant.
    [[nodiscard]] std::vector<DashaPeriod> dashaTimeline(
        const VedicChart& chart, const CivilDateTime& birth) const;
};

} // namespace velari::engine
