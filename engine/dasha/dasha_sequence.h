#pragma once

// Building blocks shared by the dasha calculators: mahadasha sequences of a
// lord cycle or of the signs, and the sub-levels below them.

#include "engine/dasha/dasha_period.h"
#include "engine/dasha/dasha_tables.h"

#include <optional>
#include <span>
#include <vector>

namespace velari::engine {

// A lord cycle from `position`. The first mahadasha is the one running at
// birth: it ends `firstDays` whole days after 00:00 of the birth date and,
// keeping its full length, began its lord's calendar years before that end.
// Each next one lasts its lord's calendar years. One full cycle at least;
// with `coverUntil`, the cycle repeats until a mahadasha ends on or after
// that date.
[[nodiscard]] std::vector<DashaPeriod> lordMahadashas(std::span<const DashaLord> cycle,
    int position, const CivilDateTime& birth, long long firstDays,
    const std::optional<CivilDateTime>& coverUntil);

// The signs from `startSign`, forward or backward through the zodiac, each
// lasting its calendar years of `years`; twelve at least, and with
// `coverUntil` repeating until a mahadasha ends on or after that date.
[[nodiscard]] std::vector<DashaPeriod> signMahadashas(int startSign, bool forward,
    const std::array<int, 12>& years, const CivilDateTime& start,
    const std::optional<CivilDateTime>& coverUntil);

// Appends to `timeline` (which holds mahadashas only) the antardashas of every
// mahadasha and, with `pratyantar`, the pratyantardashas of every antardasha.
void appendSubLevels(std::vector<DashaPeriod>& timeline, DashaSystemType system, bool pratyantar,
    bool forward = true);

// How far the repeating cycles reach: 120 calendar years from the birth date.
[[nodiscard]] CivilDateTime coverageEnd(const CivilDateTime& birth);

} // namespace velari::engine
