#pragma once

#include "engine/strength/planet_map.h"

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

namespace velari::engine {

struct VedicChart;

// One set of houses 1..12 as bits 0..11.
[[nodiscard]] constexpr std::uint16_t binduHouses(std::initializer_list<int> houses)
{
    std::uint16_t mask = 0;
    for (int h : houses)
        mask = static_cast<std::uint16_t>(mask | (1u << (h - 1)));
    return mask;
}

// The contributors of a Bhinnashtakavarga: the seven grahas, then the Lagna.
inline constexpr int AshtakavargaContributorCount = 8;
inline constexpr int LagnaContributor = 7;

// Benefic places (bindus) after Brihat Parashara Hora Shastra (its Ashtakavarga
// chapters) and Varahamihira's Brihat Jataka, ch. 9: for the BAV of each graha
// (rows, weekday order) and each contributor (columns: Sun .. Saturn, Lagna),
// the houses counted from the contributor's sign, its own sign being house 1,
// in which it gives a bindu.
inline constexpr std::array<std::array<std::uint16_t, AshtakavargaContributorCount>, 7> BinduTable {
    {
        // Sun
        { { binduHouses({ 1, 2, 4, 7, 8, 9, 10, 11 }), binduHouses({ 3, 6, 10, 11 }),
            binduHouses({ 1, 2, 4, 7, 8, 9, 10, 11 }), binduHouses({ 3, 5, 6, 9, 10, 11, 12 }),
            binduHouses({ 5, 6, 9, 11 }), binduHouses({ 6, 7, 12 }),
            binduHouses({ 1, 2, 4, 7, 8, 9, 10, 11 }), binduHouses({ 3, 4, 6, 10, 11, 12 }) } },
        // Moon
        { { binduHouses({ 3, 6, 7, 8, 10, 11 }), binduHouses({ 1, 3, 6, 7, 10, 11 }),
            binduHouses({ 2, 3, 5, 6, 9, 10, 11 }), binduHouses({ 1, 3, 4, 5, 7, 8, 10, 11 }),
            binduHouses({ 1, 4, 7, 8, 10, 11, 12 }), binduHouses({ 3, 4, 5, 7, 9, 10, 11 }),
            binduHouses({ 3, 5, 6, 11 }), binduHouses({ 3, 6, 10, 11 }) } },
        // Mars
        { { binduHouses({ 3, 5, 6, 10, 11 }), binduHouses({ 3, 6, 11 }),
            binduHouses({ 1, 2, 4, 7, 8, 10, 11 }), binduHouses({ 3, 5, 6, 11 }),
            binduHouses({ 6, 10, 11, 12 }), binduHouses({ 6, 8, 11, 12 }),
            binduHouses({ 1, 4, 7, 8, 9, 10, 11 }), binduHouses({ 1, 3, 6, 10, 11 }) } },
        // Mercury
        { { binduHouses({ 5, 6, 9, 11, 12 }), binduHouses({ 2, 4, 6, 8, 10, 11 }),
            binduHouses({ 1, 2, 4, 7, 8, 9, 10, 11 }), binduHouses({ 1, 3, 5, 6, 9, 10, 11, 12 }),
            binduHouses({ 6, 8, 11, 12 }), binduHouses({ 1, 2, 3, 4, 5, 8, 9, 11 }),
            binduHouses({ 1, 2, 4, 7, 8, 9, 10, 11 }), binduHouses({ 1, 2, 4, 6, 8, 10, 11 }) } },
        // Jupiter
        { { binduHouses({ 1, 2, 3, 4, 7, 8, 9, 10, 11 }), binduHouses({ 2, 5, 7, 9, 11 }),
            binduHouses({ 1, 2, 4, 7, 8, 10, 11 }), binduHouses({ 1, 2, 4, 5, 6, 9, 10, 11 }),
            binduHouses({ 1, 2, 3, 4, 7, 8, 10, 11 }), binduHouses({ 2, 5, 6, 9, 10, 11 }),
            binduHouses({ 3, 5, 6, 12 }), binduHouses({ 1, 2, 4, 5, 6, 7, 9, 10, 11 }) } },
        // Venus
        { { binduHouses({ 8, 11, 12 }), binduHouses({ 1, 2, 3, 4, 5, 8, 9, 11, 12 }),
            binduHouses({ 3, 4, 6, 9, 11, 12 }), binduHouses({ 3, 5, 6, 9, 11 }),
            binduHouses({ 5, 8, 9, 10, 11 }), binduHouses({ 1, 2, 3, 4, 5, 8, 9, 10, 11 }),
            binduHouses({ 3, 4, 5, 8, 9, 10, 11 }), binduHouses({ 1, 2, 3, 4, 5, 8, 9, 11 }) } },
        // Saturn
        { { binduHouses({ 1, 2, 4, 7, 8, 10, 11 }), binduHouses({ 3, 6, 11 }),
            binduHouses({ 3, 5, 6, 10, 11, 12 }), binduHouses({ 6, 8, 9, 10, 11, 12 }),
            binduHouses({ 5, 6, 11, 12 }), binduHouses({ 6, 11, 12 }), binduHouses({ 3, 5, 6, 11 }),
            binduHouses({ 1, 3, 4, 6, 10, 11 }) } },
    }
};

// The bindus each BAV always holds, whatever the chart.
[[nodiscard]] constexpr int binduTotal(int row)
{
    int sum = 0;
    for (auto houses : BinduTable[row])
        sum += std::popcount(houses);
    return sum;
}
static_assert(binduTotal(0) == 48 && binduTotal(1) == 49 && binduTotal(2) == 39
    && binduTotal(3) == 54 && binduTotal(4) == 56 && binduTotal(5) == 52 && binduTotal(6) == 39);
static_assert([] {
    int sum = 0;
    for (int row = 0; row < 7; ++row)
        sum += binduTotal(row);
    return sum;
}() == 337);

using BinduCounts = std::array<int, 12>; // index 0 = Aries .. 11 = Pisces

struct AshtakavargaResult {
    PlanetMap<BinduCounts> bav; // Sun .. Saturn in weekday order
    BinduCounts sav {}; // per sign, the sum of the seven BAVs
    friend bool operator==(const AshtakavargaResult&, const AshtakavargaResult&) = default;
};

// Bhinnashtakavarga and Sarvashtakavarga from the signs of the seven grahas
// and the Lagna. A graha missing from the chart gives no bindus, but its own
// BAV is still computed from the other contributors.
class AshtakavargaCalculator {
public:
    [[nodiscard]] AshtakavargaResult calculateAshtakavarga(const VedicChart& chart) const;
};

} // namespace velari::engine
