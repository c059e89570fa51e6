/*
 * Tells which houses a planet aspects and whether its aspect reaches a given sign, counting whole
 * signs inclusively.
 */
#include "engine/chart/graha_drishti.h"

#include "engine/common/math_util.h"

#include <algorithm>
#include <array>

namespace velari::engine {

namespace {

    constexpr std::array<int, 1> Seventh { 7 };
    constexpr std::array<int, 3> MarsHouses { 4, 7, 8 };
    constexpr std::array<int, 3> JupiterHouses { 5, 7, 9 };
    constexpr std::array<int, 3> SaturnHouses { 3, 7, 10 };

} // namespace

std::span<const int> grahaDrishtiHouses(Planet planet)
{
    switch (planet) {
    case Planet::mars:
        return MarsHouses;
    case Planet::jupiter:
        return JupiterHouses;
    case Planet::saturn:
        return SaturnHouses;
    default:
        return Seventh;
    }
}

int drishtiHouseOf(Planet planet, int fromSign, int toSign)
{
    // The wrap handles signs past Pisces: from 10 to 1 is -9, wrapped to 3, plus 1 is house 4,
    // which Mars aspects and Saturn does not.
    const int house = posMod(toSign - fromSign, 12) + 1;
    const std::span<const int> houses = grahaDrishtiHouses(planet);
    return std::ranges::find(houses, house) != houses.end() ? house : 0;
}

} // namespace velari::engine
