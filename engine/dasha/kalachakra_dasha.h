#pragma once

#include "engine/dasha/dasha_period.h"

#include <optional>
#include <vector>

namespace velari::engine {

struct VedicChart;

// Where a chart's Kalachakra dasha starts: the sign (0..11) and whether it
// runs forward (savya) or backward (apasavya) through the zodiac.
struct KalachakraStart {
    int sign;
    bool forward;
    friend bool operator==(const KalachakraStart&, const KalachakraStart&) = default;
};

// From the Moon's nakshatra and pada: padas 1 and 2 run savya for Ashwini to
// Uttara Phalguni and apasavya for Hasta to Revati, from the table's sign;
// padas 3 and 4 run the other way from six signs on. None without a Moon.
[[nodiscard]] std::optional<KalachakraStart> kalachakraStart(const VedicChart& chart);

// The one answer to "which way does this chart's Kalachakra run": every
// caller (timeline, multi-level engine, screens) takes the direction here.
// Forward for a chart without a Moon entry, which has no Kalachakra periods.
[[nodiscard]] bool kalachakraForward(const VedicChart& chart);

// The Kalachakra (sign) dasha from the Moon's nakshatra and pada.
class KalachakraDashaCalculator {
public:
    // The signs from the starting one in its direction, each its full years
    // from 00:00 of the birth date, repeating until a mahadasha ends 120
    // calendar years after the birth date or later; then the twelve equal
    // antardashas of every mahadasha. Empty without a Moon entry.
    [[nodiscard]] std::vector<DashaPeriod> dashaTimeline(
        const VedicChart& chart, const CivilDateTime& birth) const;
};

} // namespace velari::engine
