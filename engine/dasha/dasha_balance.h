#pragma once

// The balance at birth of any dasha system, as a value and as a short text.

#include "engine/dasha/dasha_period.h"
#include "engine/ephemeris/enums.h"

#include <optional>
#include <string>
#include <string_view>

namespace velari::engine {

struct VedicChart;

// The one placeholder for a balance that does not apply: the lord of the
// balance and the whole of its text.
inline constexpr std::string_view NotApplicableBalanceText = "N/A";

// "N/A" with zeros.
[[nodiscard]] DashaBalance notApplicableBalance();

// The balance at birth of the system's first mahadasha. None where the
// system has no balance for the chart: Char and Kalachakra start from a whole
// sign period, Ashtottari may not apply, and a chart without a Moon has none.
[[nodiscard]] std::optional<DashaBalance> balanceAtBirth(
    DashaSystemType system, const VedicChart& chart);

// The text of that balance ("Ven 12 Y 3 M 5 D"); "N/A" alone wherever the
// system has no balance for the chart, a missing Moon included.
[[nodiscard]] std::string balanceAtBirthText(DashaSystemType system, const VedicChart& chart);

} // namespace velari::engine
