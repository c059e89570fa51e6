#pragma once

// The balance at birth of any dasha system, as a value and as a short text.

#include "engine/dasha/dasha_period.h"
#include "engine/ephemeris/enums.h"

#include <string>
#include <string_view>

namespace velari::engine {

struct VedicChart;

// The one placeholder for a balance that does not apply: the lord of the
// balance and the whole of its text.
inline constexpr std::string_view NotApplicableBalanceText = "N/A";

// "N/A" with zeros.
[[nodiscard]] DashaBalance notApplicableBalance();

// The balance at birth of the system's first mahadasha. Char and Kalachakra
// start from a whole sign period and have none: they give the "N/A" balance,
// as does Ashtottari where it does not apply. Vimshottari and Yogini give
// the "—" balance for a chart without a Moon.
[[nodiscard]] DashaBalance balanceAtBirth(DashaSystemType system, const VedicChart& chart);

// The text of that balance ("Ven 12 Y 3 M 5 D"); "N/A" alone wherever the
// system has no balance for the chart, a missing Moon included.
[[nodiscard]] std::string balanceAtBirthText(DashaSystemType system, const VedicChart& chart);

} // namespace velari::engine
