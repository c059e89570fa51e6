#pragma once

#include "engine/ephemeris/enums.h"

#include <span>

namespace velari::engine {

// The houses a graha aspects with full graha drishti, counted from its own
// sign (the sign it stands in is the 1st): every graha the 7th; Mars also
// the 4th and 8th, Jupiter the 5th and 9th, Saturn the 3rd and 10th. Rahu
// and Ketu, like every other body, the 7th alone. In ascending order.
[[nodiscard]] std::span<const int> grahaDrishtiHouses(Planet planet);

// The drishti house of `toSign` seen from `fromSign` (signs 0 .. 11, whole
// sign) for the graha: one of its drishti houses (3 .. 10), or 0 when the
// graha does not aspect that sign.
[[nodiscard]] int drishtiHouseOf(Planet planet, int fromSign, int toSign);

} // namespace velari::engine
